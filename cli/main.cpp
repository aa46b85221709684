#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") != 0) {
    std::fprintf(stderr, "zrk71-cli: unknown command \"%s\" (try --help)\n", argv[1]);
    return 2;
  }
  std::puts("zrk71-cli: command-line tool of the ZR-K71TAX programming software.");
  std::puts("Commands arrive with the radio link: read, write, info, show, image, decode, ports.");
  return 0;
}
