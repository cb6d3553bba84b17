// Whole runs of quellor-host.exe, each in a process of its own, from the start of the process to its end: the reading,
// the filter and the writing of a file, as a photographer who plays a recording meets them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "bench/Targets.h"
#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "standin/Text.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/Handles.h"

namespace {

using namespace Testing;
using StandIn::Document;
using StandIn::PictureFormat;
using Welkin::UniqueHandle;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kTurns = 3;
// A run takes seconds, and under the heaviest load seen here well under a minute.
constexpr int kHostPatienceSeconds = 300;

// The shaken photograph is made by blurring a sharp one, which smooths its noise away, and it is enlarged by mirroring
// it, so that its copies would lie close enough together for a PNG's compression to find them. A camera adds its noise
// after the shake. With it every copy differs, and the picture read and the deblurred result written, which
// deconvolution makes noisier still, are as hard to compress as a photograph's.
Document NoisyShakenDocument() {
    constexpr double kNoiseLevels = 2.0;
    Document document = ShakenDocument(kWidth, kHeight);
    std::minstd_rand random;
    std::normal_distribution<double> noise(0, kNoiseLevels);
    for (uint8_t& sample : document.pixels) {
        sample = static_cast<uint8_t>(std::clamp(std::lround(sample + noise(random)), 0L, 255L));
    }
    return document;
}

// A folder with the same shaken picture in each format, and a recording made on it.
class Pictures {
public:
    Pictures() : shaken_(NoisyShakenDocument()) {
        Write("in.png", StandIn::EncodePicture(shaken_, PictureFormat::Png));
        Write("in.tif", StandIn::EncodePicture(shaken_, PictureFormat::Tiff));
        Write("kernel.txt", RecordedKernel(ShakeKernel(kShakes[0]), shaken_).ToText());
    }

    // Plays the recording from `input` to `output`, and answers the seconds of the whole process. Throws
    // StandIn::Error with what the host said when it does not write the deblurred picture, and when it has not ended
    // within its patience, after ending it.
    [[nodiscard]] double PlaySeconds(const std::string& input, const std::string& output) const {
        using Clock = std::chrono::steady_clock;
        const std::filesystem::path said = folder_ / "said.txt";
        SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
        const UniqueHandle errors(
            ::CreateFileW(said.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
        STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdError = errors.Get()};
        std::wstring line = StandIn::ToWide("quellor-host --play kernel.txt " + input + " " + output);
        PROCESS_INFORMATION started{};

        const Clock::time_point start = Clock::now();
        if (!::CreateProcessW(ProgramPath("quellor-host.exe").c_str(), line.data(), nullptr, nullptr, TRUE,
                              DETACHED_PROCESS, nullptr, folder_.Path().c_str(), &startup, &started)) {
            throw StandIn::Error("cannot start the host");
        }
        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
        if (::WaitForSingleObject(process.Get(), kHostPatienceSeconds * 1000) == WAIT_TIMEOUT) {
            ::TerminateProcess(process.Get(), 1);
            ::WaitForSingleObject(process.Get(), INFINITE);
            throw StandIn::Error("the host did not end within " + std::to_string(kHostPatienceSeconds) +
                                 " seconds, and was ended");
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

        DWORD exitCode = STILL_ACTIVE;
        ::GetExitCodeProcess(process.Get(), &exitCode);
        if (exitCode != 0 || !std::filesystem::exists(folder_ / output)) {
            throw StandIn::Error("the host wrote no " + output + ": " + StandIn::ReadWholeFile(said));
        }
        // The host writes the picture even when the filter changed no pixel.
        if (StandIn::LoadPicture(folder_ / output).pixels == shaken_.pixels) {
            throw StandIn::Error("the host wrote " + output + " as it read it: " + StandIn::ReadWholeFile(said));
        }
        std::filesystem::remove(folder_ / output);
        return seconds;
    }

private:
    void Write(const std::filesystem::path& name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    const Document shaken_;
    const TemporaryFolder folder_;
};

const Bench::Target kPng("host program: 24 megapixels played from PNG to PNG / from TIFF to TIFF", 1.3, [] {
    const Pictures pictures;
    return Bench::RatioOfBest(
        kTurns, [&] { return pictures.PlaySeconds("in.png", "out.png"); },
        [&] { return pictures.PlaySeconds("in.tif", "out.tif"); });
});

}  // namespace
