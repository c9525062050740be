// Fuzz target for the description reader: the input is read as a model
// description (header, items, section readers and checks), converted into
// a graphic model when it reads without error, and that model is exported
// and written again. INCLUDE sections are stored but not resolved, so the
// input never names files to open.

#include "description/ZaMDModel.h"
#include "model/ZaModel.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  ZtISStream in(text.c_str());
  ZaMDModel description;
  description.readStream(in, ZtStr("/base"), false);
  if (!ztStatus.hasError()) {
    ZaModel model;
    description.toModel(model);
    if (!ztStatus.hasError()) {
      ZaMDModel written;
      written.fromModel(model, true);
      ZtOSStream out;
      written.write(out);
    }
  }
  ztStatus.clear();
  return 0;
}
