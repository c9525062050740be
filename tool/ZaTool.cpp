//===- tool/ZaTool.cpp - The limbwright command line ----------------------===//
//
//   arguments := "-v" | <none> | option* model newModel boneMaterial
//   option    := "-e" | "-ez"
//
//===----------------------------------------------------------------------===//

#include "tool/ZaTool.h"

#include "description/ZaMDModel.h"
#include "description/ZaModelFileEntryPoints.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "tool/ZaBuildBones.h"
#include "toolkit/containers/ZtSanitizers.h"
#include "toolkit/system/ZtDirectories.h"
#include "toolkit/text/ZtStatus.h"

#include <cstring>
#include <iostream>
#include <memory>

bool endBodyBones = false;
bool zeroLengthEndBones = false;

ZtStr resolveModelPath(const char *argument, const ZtStr &directory) {
  if (std::strchr(argument, '/'))
    return ZtStr(argument);
  return directory + argument;
}

void printUsage(std::ostream &out) {
  out << "\nUSAGE\n\n";
  out << "  limbwright [-e|-ez] <kel file> <new kel file> <bone material "
         "name>\n\n";
  out << "    -e   Create a bone for end bodies.\n";
  out << "    -ez  Create a zero length bone for end bodies.\n";
  out << "\n";
}

void printVersion() {
  std::cout << "VERSION\n\n"
            << "  "
            << "0.3.0"
            << "\n"
            << "\n";
  std::cout << "RELEASED\n\n"
            << "  "
            << "December 3, 2014"
            << "\n"
            << "\n";
}

void printNotice() {
  std::cout << "NOTICE\n\n"
               "  limbwright gives the bodies of a character's graphic model "
               "bones that\n"
               "  point to their children and writes the model as a model "
               "description.\n"
               "  It comes with ABSOLUTELY NO WARRANTY, to the extent "
               "permitted by law.\n\n";
}

namespace {

/// Lists the names of the model's materials after a missing one.
void printMaterialNames(const ZaModel &model) {
  std::cerr << "       The following is a list of material names"
            << " from the model:\n";
  for (ZtDLListReadCursor cursor(model.materials); !cursor.atEnd();
       cursor.next()) {
    const ZaMaterial *material = *static_cast<ZaMaterial **>(cursor.data());
    if (material && !material->name.isNull())
      std::cerr << "         " << material->name << "\n";
    else if (material)
      std::cerr << "         \n";
  }
  std::cerr << "       End of material name list.\n\n";
}

/// Reads, builds the bones and writes: steps 6 to 13 of a run.
int run(const ZtStr &modelPath, const ZtStr &newModelPath,
        const char *materialName) {
  auto model = std::make_unique<ZaModel>();
  std::cerr << "\n"
            << "Reading \"" << modelPath << "\"...";
  model->readFile(modelPath.cStr());
  std::cerr << "done.\n";
  if (ztReportStatus())
    return 1;
  const ZaMaterial *material = model->findMaterial(materialName);
  if (!material) {
    ztError("There is no material named \"%s\" in the model.", materialName);
    ztReportStatus();
    printMaterialNames(*model);
    return 1;
  }
  buildBones(*model, material->id, endBodyBones, zeroLengthEndBones);
  std::cerr << "Writing \"" << newModelPath << "\"...";
  // As model->writeFile, keeping the description it writes from.
  std::unique_ptr<ZaMDModel> description =
      zamd::writeModelFile(*model, newModelPath.cStr());
  std::cerr << "done.\n";
  if (ztReportStatus())
    return 1;
  std::cerr << "\n";
  // The process ends with this status: freeing millions of small objects
  // one by one would only delay it. Builds under the leak checker still
  // free the model and the description, so that a leak of their own shows.
  if (!zt::kAddressSanitized) {
    (void)description.release();
    (void)model.release();
  }
  return 0;
}

} // namespace

namespace zatool {

int limbwrightMain(int argc, const char *const *argv) {
  if (argc == 2 && std::strcmp(argv[1], "-v") == 0) {
    std::cerr << "\n";
    printVersion();
    printNotice();
    return 0;
  }
  if (argc <= 1) {
    printUsage(std::cout);
    printVersion();
    printNotice();
    return 0;
  }
  int first = 1;
  for (; first < argc; ++first) {
    if (std::strcmp(argv[first], "-e") == 0) {
      endBodyBones = true;
    } else if (std::strcmp(argv[first], "-ez") == 0) {
      endBodyBones = true;
      zeroLengthEndBones = true;
    } else {
      break;
    }
  }
  if (argc - first != 3) {
    printUsage(std::cerr);
    return 1;
  }
  const ZtStr directory = modelDirectory();
  return run(resolveModelPath(argv[first], directory),
             resolveModelPath(argv[first + 1], directory), argv[first + 2]);
}

} // namespace zatool
