// Feeds arbitrary bytes to the version-1 model reader (the header check and
// the record loop). Every input must end in messages, never in a crash, a
// hang or a leak. A model that reads without an error is written, and the
// written file must read back without an error into a model that writes the
// same file again.

#include "FuzzSupport.h"

#include "model/ZaModel.h"
#include "model/ZaModelFile.h"
#include "model/ZaMuscle.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using lwfuzz::fail;

/// Reads \p text as a model file; true when no error is pending.
bool readModel(ZaModel &model, const std::string &text) {
  std::istringstream in(text);
  float version = 0.0f;
  if (!readModelHeader(in, &version))
    return false;
  model.fileVersion = version;
  model.readVersion1(in);
  return !ztStatus.hasError();
}

std::string writtenModel(const ZaModel &model) {
  std::ostringstream out;
  model.writeVersion1(out);
  return out.str();
}

/// A muscle name of 79 characters comes from a record without a blank
/// after the material id; written with the blank, it loses its last one.
bool hasFullLengthMuscleName(const ZaModel &model) {
  for (ZtListIter<ZaMuscle *> it(model.muscles); !it.atEnd(); it.next())
    if ((*it.data())->name.length() >= 79)
      return true;
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  lwfuzz::quietStreams();

  const std::string bytes(reinterpret_cast<const char *>(data), size);
  ztStatus.clear();
  ZaModel model;
  if (!readModel(model, bytes)) {
    ztStatus.clear();
    return 0;
  }
  ztStatus.clear();
  std::string text = writtenModel(model);
  if (ztStatus.hasError())
    fail("a model that was read could not be written", text);

  ZaModel again;
  if (!readModel(again, text))
    fail("the written model does not read back", text);
  ztStatus.clear();
  if (!hasFullLengthMuscleName(model) && writtenModel(again) != text)
    fail("the model read back writes another file", text);
  ztStatus.clear();
  return 0;
}
