//===- model/ZaTexture.cpp - A material's texture entry -------------------===//

#include "model/ZaTexture.h"

namespace {

/// Equal texts, a null string counting as the empty text.
bool sameText(const ZtStr &a, const ZtStr &b) {
  if (a.isNull() || b.isNull())
    return a.length() == 0 && b.length() == 0;
  return a == b;
}

} // namespace

ZaTexture &ZaTexture::operator=(const ZaTexture &other) {
  kind = other.kind;
  fileName = other.fileName;
  type = other.type;
  third = other.third;
  return *this;
}

ZaTexture::~ZaTexture() {
  onDestroy();
  fileName.release();
  tag_ = 0;
}

bool ZaTexture::operator==(const ZaTexture &other) const {
  return kind == other.kind && type == other.type && third == other.third &&
         sameText(fileName, other.fileName);
}

void ZaTexture::onDestroy() {}
