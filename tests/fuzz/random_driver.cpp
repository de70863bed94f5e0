// Where there is no libFuzzer: feeds the fuzz target the given corpus (files, or folders of
// them), then random inputs, many of them mutations of the corpus, until -runs or
// -max_total_time is reached. The options read like libFuzzer's, so that one script drives both:
//   records_fuzz [-runs=N] [-max_total_time=S] [-seed=N] [CORPUS...]
// -runs=0 runs the corpus only; with neither limit it runs for 10 seconds.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Option(const std::string& arg, const char* name, long long& value) {
  const std::string prefix = std::string("-") + name + "=";
  if (arg.rfind(prefix, 0) != 0) return false;
  value = std::atoll(arg.c_str() + prefix.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long runs = -1, seconds = -1, seed = 1;
  std::vector<Bytes> corpus;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (Option(arg, "runs", runs) || Option(arg, "max_total_time", seconds) ||
        Option(arg, "seed", seed))
      continue;
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
    } else {
      corpus.push_back(ReadFile(arg));
    }
  }
  if (runs < 0 && seconds < 0) seconds = 10;

  const auto start = std::chrono::steady_clock::now();
  long long done = 0;
  for (const Bytes& input : corpus) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++done;
  }
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
  Bytes input;
  for (long long n = 0; runs < 0 || n < runs; ++n) {
    if (seconds >= 0 && (n & 255) == 0 &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds))
      break;
    if (!corpus.empty() && random() % 4 != 0) {
      // A corpus entry with a few bytes changed, cut short or grown.
      input = corpus[random() % corpus.size()];
      for (int changes = 1 + int(random() % 4); changes > 0; --changes) {
        switch (random() % 4) {
          case 0:
            if (!input.empty()) input[random() % input.size()] = byte();
            break;
          case 1:
            if (!input.empty())
              input[random() % input.size()] ^= std::uint8_t(1u << (random() % 8));
            break;
          case 2:
            input.resize(random() % (input.size() + 1));
            break;
          default:
            input.push_back(byte());
            break;
        }
      }
    } else {
      input.resize(random() % 300);
      for (auto& b : input) b = byte();
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++done;
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("records_fuzz: %lld inputs in %.1f s, every rule held\n", done, took);
  return 0;
}
