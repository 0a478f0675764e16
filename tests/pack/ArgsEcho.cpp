// Stands in for the archiver in tests: writes its working directory and each argument,
// one a line, to "args.out" in its working directory, renamed into place when complete.

#include <filesystem>
#include <fstream>

int main(int argc, char* argv[]) {
  namespace fs = std::filesystem;
  {
    std::ofstream out("args.out.tmp", std::ios::binary);
    out << fs::current_path().string() << '\n';
    for (int i = 1; i < argc; ++i) {
      out << argv[i] << '\n';
    }
  }
  fs::rename("args.out.tmp", "args.out");
  return 0;
}
