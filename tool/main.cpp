//===- tool/main.cpp - The limbwright program -----------------------------===//

#include "tool/ZaTool.h"

#include <ios>

// Sets up the standard streams before main runs; nothing else happens
// before main.
static std::ios_base::Init initMainUnit;

int main(int argc, char **argv) { return zatool::limbwrightMain(argc, argv); }
