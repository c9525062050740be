#include "description/ZaMDModel.h"
void ZaMDModel::resolveIncludes() {}
