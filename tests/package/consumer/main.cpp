// Reads a model file through the installed libraries and writes it as a
// description: exit status 0 when the model has its five bodies and the
// written file reads back with them.

#include "model/ZaModel.h"
#include "toolkit/text/ZtStatus.h"

#include <iostream>
#include <string>

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  ZaModel model;
  model.readFile(argv[1]);
  model.writeFile(argv[2]);
  ZaModel again;
  again.readFile(argv[2]);
  if (ztReportStatus())
    return 1;
  std::cout << again.bodyCount() << " bodies\n";
  return again.bodyCount() == 5 ? 0 : 1;
}
