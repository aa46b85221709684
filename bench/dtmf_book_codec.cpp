// The DTMF and communication-book steps of every read and write; the book step sorts 128
// entries with the radio's exchange sort before writing them.
#include <benchmark/benchmark.h>

#include <string>

#include "image/commu_book_codec.h"
#include "image/dtmf_codec.h"
#include "silent_prompt.h"

namespace zrk71 {
namespace {

// Every stored code gets the same 16-character string, which uses each digit and letter symbol as
// well as * and #; the PTT-ID, kill and stun codes each get their own string.
DtmfSettings FullDtmf() {
  DtmfSettings settings;
  for (DtmfLongCode& code : settings.StoredCodes) SetDtmfCode(code, "0123456789ABCD*#");
  SetDtmfCode(settings.PttIdBeginCode, "120*345");
  SetDtmfCode(settings.PttIdEndCode, "*345");
  SetDtmfCode(settings.KillCode, "12345678901234");
  SetDtmfCode(settings.StunCode, "43210987654321");
  return settings;
}

// Call IDs in falling order: the most exchanges the sort can make.
CommuBook FallingBook() {
  CommuBook book;
  for (std::size_t n = 0; n < kCommuBookEntryCount; ++n) {
    // Call IDs fall from "99999": entry 0 is "99999" and entry 1 is "99998"; names repeat every
    // 100 entries, so entries 5 and 105 are both "NAME5". Both are padded with '\0'.
    SetFixed(book.Entries[n].CallId, std::to_string(99999 - n), '\0');
    SetFixed(book.Entries[n].Name, "NAME" + std::to_string(n % 100), '\0');
  }
  return book;
}

void BM_EncodeDtmf(benchmark::State& state) {
  const DtmfSettings full = FullDtmf();
  SilentPrompt prompt;
  CodecContext context{prompt};
  RadioImage image;
  for (auto _ : state) {
    // Each iteration encodes a fresh copy of full, so nothing one encode does to the settings
    // carries into the next.
    DtmfSettings settings = full;
    benchmark::DoNotOptimize(EncodeDtmf(settings, image, context));
  }
}
BENCHMARK(BM_EncodeDtmf);

void BM_DecodeDtmf(benchmark::State& state) {
  DtmfSettings settings = FullDtmf();
  SilentPrompt prompt;
  CodecContext context{prompt};
  RadioImage image;
  // Encoded once before the loop, so the loop times only the decode from the image.
  EncodeDtmf(settings, image, context);
  for (auto _ : state) {
    DecodeDtmf(image, settings);
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_DecodeDtmf);

void BM_EncodeCommuBookFalling(benchmark::State& state) {
  const CommuBook falling = FallingBook();
  SilentPrompt prompt;
  CodecContext context{prompt};
  RadioImage image;
  for (auto _ : state) {
    // A fresh falling copy in each iteration keeps every encode's sort at its worst case; a sorted
    // book from the previous run would need no exchanges.
    CommuBook book = falling;
    benchmark::DoNotOptimize(EncodeCommuBook(book, image, context));
  }
}
BENCHMARK(BM_EncodeCommuBookFalling);

void BM_DecodeCommuBook(benchmark::State& state) {
  CommuBook book = FallingBook();
  SilentPrompt prompt;
  CodecContext context{prompt};
  RadioImage image;
  // The image is written once, and the loop decodes it back over the same book.
  EncodeCommuBook(book, image, context);
  for (auto _ : state) {
    DecodeCommuBook(image, book);
    benchmark::DoNotOptimize(book);
  }
}
BENCHMARK(BM_DecodeCommuBook);

}  // namespace
}  // namespace zrk71
