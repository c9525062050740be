//===- toolkit/math/ZtFColor.cpp - RGB colours ----------------------------===//

#include "toolkit/math/ZtFColor.h"

// Supplies the colour's three-component constructor and its out-of-line virtual destructor.
ZtFColor::ZtFColor(float r, float g, float b) : red(r), green(g), blue(b) {}

ZtFColor::~ZtFColor() = default;
