// Feeds arbitrary bytes through the string input operations, the string
// editing operations and the message report.

#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Reads the same bytes once by line and once by word, edits string copies of them, and finally
// builds the report from the messages that the words and the joined lines were pushed as.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);

  std::istringstream lines(bytes);
  ZtStr line;
  ZtStr all("");
  while (line.readLine(lines)) {
    all.append(line.cStr());
    all.append("\n");
  }

  std::istringstream words(bytes);
  ZtStr word;
  while (word.readWord(words))
    ztWarning(word);

  ZtStr text(bytes.data(), int(size));
  ZtStr copy(text);
  copy.dedent();
  copy.replaceAll("a", "bb");
  copy.replaceFirst(" ", "");
  // Ends only when takeToken leaves text null, so every call has to consume something.
  while (!text.isNull())
    text.takeToken(" \t\n");
  all.trimLeft().trimRight();

  ztError(all);
  ZtStr report;
  ztStatusText(report, ztStatus.head());
  ztStatus.clear();
  return 0;
}
