// Whole runs without a dialog, through Quellor.dll and the stand-in host.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"

#include <tlhelp32.h>

namespace {

using namespace StandIn;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Welkin::FourCC;

class Playback : public testing::Test {
protected:
    // Changes the document in place. Whatever the outcome, the filter must hold nothing of the
    // host's when the run is over, so this is checked for refused runs too.
    Outcome Play(Document& document, const Descriptor& descriptor) {
        host_.descriptor = descriptor;
        const Outcome outcome = host_.Run(document, Invocation::Play);
        EXPECT_EQ(outcome.held, Holdings{});
        return outcome;
    }

    // Takes the document by value, so the caller's original stays as it was and can be compared
    // with the result.
    Document Played(Document document, const Descriptor& descriptor) {
        const Outcome outcome = Play(document, descriptor);
        EXPECT_EQ(outcome.ending, Ending::Finished);
        EXPECT_THAT(outcome.alerts, IsEmpty());
        return document;
    }

    // The recording is made out for this very document, because one for another size raises a
    // question.
    Document Deblurred(const Document& document) { return Played(document, RecordedKernel(kernel_, document)); }

    // Answers the alerts.
    std::vector<std::string> ExpectRefusal(const Document& original, const Descriptor& descriptor) {
        // Works on a copy, so that the pixels can be compared with the original afterwards. The
        // descriptor must come back unchanged as well.
        Document document = original;
        const Outcome outcome = Play(document, descriptor);
        EXPECT_NE(outcome.ending, Ending::Finished);
        EXPECT_TRUE(document.pixels == original.pixels);
        EXPECT_TRUE(host_.descriptor == descriptor);
        return outcome.alerts;
    }

    // Declared before the host, so the fresh profile is in place before the host is constructed
    // and outlives it.
    FreshUserProfile profile_;
    Host host_{ProgramPath("Quellor.dll")};
    const ZanthDeblur::matrix kernel_ = ShakeKernel(kShakes[0]);
};

// Keeps the order of the entries, so the tests that use ElementsAre also fix the order in which
// keys are recorded.
std::vector<uint32_t> KeysOf(const Descriptor& descriptor) {
    std::vector<uint32_t> keys;
    for (const Descriptor::Entry& entry : descriptor.entries) {
        keys.push_back(entry.key);
    }
    return keys;
}

// In 8-bit levels, over the colours of a rectangle.
double MeanDifference(const Document& a, const Document& b, Kolvarium::Rect32 area) {
    double sum = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            for (int plane = 0; plane < a.Colors(); ++plane) {
                sum += std::abs(a.Sample(x, y, plane) - b.Sample(x, y, plane));
            }
        }
    }
    return 255 * sum / ((area.bottom - area.top) * (area.right - area.left) * a.Colors());
}

// Compares the bytes from firstPlane to the pixel's last plane, which lie next to each other.
// firstPlane must be less than Planes(), or the offset for the last pixel would be past the end of
// the data.
bool SameSamples(const Document& a, const Document& b, int x, int y, int firstPlane) {
    const size_t offset = a.OffsetOf(x, y, firstPlane);
    return std::memcmp(&a.pixels[offset], &b.pixels[offset], (a.Planes() - firstPlane) * a.SampleBytes()) == 0;
}

int CountThreads() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // The size has to be filled in before Thread32First, which fails without it.
    THREADENTRY32 thread{.dwSize = sizeof thread};
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &thread); more; more = ::Thread32Next(snapshot, &thread)) {
        // A thread snapshot covers the whole system whatever process is asked for, so the owner is
        // checked here.
        count += thread.th32OwnerProcessID == ::GetCurrentProcessId() ? 1 : 0;
    }
    ::CloseHandle(snapshot);
    return count;
}

TEST_F(Playback, FindsTheShakeOfEveryPhotographByItself) {
    std::vector<double> gains;
    for (const ShakenPhotograph& photograph : AllShakenPhotographs()) {
        const Picture restored = ToPicture(Played(ToDocument(photograph.blurred), Descriptor::Automatic()));
        gains.push_back(Gain(photograph, restored));
        std::printf("%s: %+.2f dB\n", photograph.name.c_str(), gains.back());
        WritePicture(restored, ScreenshotPath("playback_" + photograph.name));
    }
    // Two bounds: the average must reach 3 dB, and no single photograph may fall below 1 dB, which
    // a good average could hide.
    EXPECT_GE(std::accumulate(gains.begin(), gains.end(), 0.0) / static_cast<double>(gains.size()), 3.0);
    EXPECT_THAT(gains, testing::Each(testing::Ge(1.0)));
    // The descriptor is that of the last run. An automatic recording has no imgH, imgW, knlC or
    // appK, unlike one with a given kernel.
    EXPECT_THAT(KeysOf(*host_.descriptor), ElementsAre(FourCC("actV"), FourCC("autK"), FourCC("fulA"), FourCC("setS"),
                                                       FourCC("fRet"), FourCC("knlM")));
}

TEST_F(Playback, DeblursEveryModeAndLeavesTheRestBitForBit) {
    using enum ImageMode;
    constexpr int kWidth = 150;
    constexpr int kHeight = 120;
    // In the order top, left, bottom, right: rows 20 to 99 and columns 30 to 129.
    constexpr Kolvarium::Rect32 kSelected{20, 30, 100, 130};
    constexpr int kSelectedWidth = kSelected.right - kSelected.left;
    // From unselected on the left to fully selected on the right.
    Selection ramp{.bounds = kSelected};
    for (int pixel = 0; pixel < kSelectedWidth * (kSelected.bottom - kSelected.top); ++pixel) {
        // The mask goes row by row, and column c of the selection gets 5c - 50, clamped to a byte:
        // column 10 gets 0, column 11 gets 5 and column 61 gets 255. The offsets 11 and 61 in the
        // rectangles below follow from this and must change with it.
        ramp.mask.push_back(static_cast<uint8_t>(std::clamp(pixel % kSelectedWidth * 5 - 50, 0, 255)));
    }
    constexpr Kolvarium::Rect32 kTouched{kSelected.top, kSelected.left + 11, kSelected.bottom, kSelected.right};
    constexpr Kolvarium::Rect32 kFullySelected{kSelected.top, kSelected.left + 61, kSelected.bottom, kSelected.right};

    for (const ImageMode mode : {Gray8, Gray16, Gray32, RGB8, RGB16, RGB32, Lab8, Lab16, CMYK8, CMYK16}) {
        const Document flat = Convert(ShakenDocument(kWidth, kHeight), mode, false);
        const Document whole = Deblurred(flat);
        // The filter must have done something, or the comparisons below would also pass for one
        // that leaves every pixel alone.
        EXPECT_GT(MeanDifference(flat, whole, kFullySelected), 0.5) << "mode " << static_cast<int>(mode);

        for (const auto& [transparent, selected] : {std::pair(true, false), {false, true}, {true, true}}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", transparency " << transparent
                                            << ", selection " << selected);
            Document before = Convert(flat, mode, transparent);
            // Transparency varies by row, from 0 at the top over 0.5 in row 40 to 1 from row 80
            // on. Without transparency the loop does not run, as there is no such plane to set.
            for (int pixel = 0; transparent && pixel < kWidth * kHeight; ++pixel) {
                before.SetSample(pixel % kWidth, pixel / kWidth, before.Colors(),
                                 std::min(pixel / kWidth / 80.0f, 1.0f));
            }
            before.selection = selected ? std::optional(ramp) : std::nullopt;
            const Document after = Deblurred(before);

            // Where the selection is full, neither it nor transparency may influence the colours,
            // so the result equals that of the plain document exactly.
            EXPECT_EQ(MeanDifference(after, whole, kFullySelected), 0);
            int damaged = 0;
            for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
                const int x = pixel % kWidth;
                const int y = pixel / kWidth;
                const bool touched =
                    !selected || (x >= kTouched.left && x < kTouched.right && y >= kTouched.top && y < kTouched.bottom);
                // In touched pixels the colours may change, so only the planes behind them are
                // compared; elsewhere all planes are. In RGB with transparency, that is plane 3 or
                // planes 0 to 3.
                const int firstKeptPlane = touched ? before.Colors() : 0;
                // A touched pixel without transparency has no plane to keep. Testing for that
                // first also keeps SameSamples within its precondition.
                damaged += firstKeptPlane < before.Planes() && !SameSamples(before, after, x, y, firstKeptPlane);
            }
            EXPECT_EQ(damaged, 0);
        }
    }
}

TEST_F(Playback, AgreesAtEveryDepthAndShowsNoSeams) {
    const Document document = ShakenDocument(700, 600);
    const Document shallow = Deblurred(document);
    for (const ImageMode mode : {ImageMode::RGB16, ImageMode::RGB32}) {
        const Document deep = Deblurred(Convert(document, mode, false));
        EXPECT_LT(MeanDifference(shallow, deep, {0, 0, 600, 700}), 1.0);
        for (const ZanthDeblur::matrix& plane : ToPicture(deep)) {
            // A 32-bit document could store values above 1, so this shows that the result is
            // limited to the range of the other depths.
            EXPECT_LE(*std::max_element(plane.data, plane.data + 700 * 600), 1.0f);
        }
    }

    // The same pixels in the middle of one tile.
    constexpr int kShift = 256;
    // Row and column 256 of the cropped document are row and column 512 of the whole one. A seam
    // there in the first result would be missing from the second run, and would show up as a
    // difference between the two.
    Document cropped = Document::Blank(document.mode, 700 - kShift, 600 - kShift);
    Document croppedResult = cropped;
    for (int y = 0; y < cropped.height; ++y) {
        const size_t from = document.OffsetOf(kShift, y + kShift);
        std::memcpy(&cropped.pixels[cropped.OffsetOf(0, y)], &document.pixels[from], cropped.RowBytes());
        // Cuts the same part out of the finished result. The offsets can be shared because source
        // and result have the same size and mode.
        std::memcpy(&croppedResult.pixels[cropped.OffsetOf(0, y)], &shallow.pixels[from], cropped.RowBytes());
    }
    const Document seamless = Deblurred(cropped);
    // Narrow strips, four pixels wide, around column 256 and then row 256, so that a seam is not
    // averaged away. They stay at least 44 pixels from the edges of the cropped document, where
    // the missing surroundings would make a difference.
    EXPECT_LT(MeanDifference(seamless, croppedResult, {100, 254, 300, 258}), 1.0);
    EXPECT_LT(MeanDifference(seamless, croppedResult, {254, 100, 258, 400}), 1.0);
}

TEST_F(Playback, DeblursAFloatingSelectionInItsPlace) {
    Document document = ShakenDocument(300, 200);
    document.selection = Selection{.bounds = {40, 70, 150, 260}};
    const Document anchored = Deblurred(document);
    document.selection->floating = true;
    const Document floating = Deblurred(document);
    // Makes sure that the selected area was changed at all, since two untouched documents would be
    // equal too.
    EXPECT_GT(MeanDifference(floating, document, document.selection->bounds), 1.0);
    EXPECT_TRUE(floating.pixels == anchored.pixels);
}

TEST_F(Playback, ItsOwnRecordingGivesTheSameBitsAtAnyMemoryBudget) {
    // Source and result together are larger than the smallest tile cache.
    Document document = Convert(ShakenDocument(1600, 1100), ImageMode::RGB32, false);
    // A strip 30 pixels wide over the full height. The document itself takes 1600 * 1100 * 12
    // bytes, about 21 million, against a budget of 8 megabytes further down.
    document.selection = Selection{.bounds = {0, 500, 1100, 530}};
    const Document first = Deblurred(document);
    // Copied, because the second run puts its own recording in its place.
    const Descriptor recorded = *host_.descriptor;
    EXPECT_THAT(KeysOf(recorded),
                ElementsAre(FourCC("actV"), FourCC("autK"), FourCC("imgH"), FourCC("imgW"), FourCC("knlC"),
                            FourCC("appK"), FourCC("setS"), FourCC("fRet"), FourCC("knlM")));
    EXPECT_EQ(*recorded.Find<int32_t>(FourCC("appK")), 1);

    host_.options.memoryBudget = 8 * HostOptions::kMegabyte;
    EXPECT_TRUE(Played(document, recorded).pixels == first.pixels);
    // Playing a recording must record the same again, so that it can be replayed any number of
    // times.
    EXPECT_TRUE(host_.descriptor == recorded);
}

TEST_F(Playback, LeavesNoThreadBehindAndRunsAgain) {
    const Document document = ShakenDocument(600, 400);
    const int threads = CountThreads();
    const Document first = Played(document, Descriptor::Automatic());
    // Counted as soon as the run returns, so threads must have ended by then and not merely been
    // told to.
    EXPECT_EQ(CountThreads(), threads);
    EXPECT_TRUE(Played(document, Descriptor::Automatic()).pixels == first.pixels);
    // Without this, a filter that does nothing would pass as repeatable.
    EXPECT_FALSE(first.pixels == document.pixels);
}

TEST_F(Playback, FollowsTheRecordedArtifactSuppressionWhichIsOnUnlessStated) {
    const Document document = ShakenDocument(150, 120);
    Descriptor descriptor = RecordedKernel(kernel_, document);
    const Document fine = Played(document, descriptor);
    descriptor.Put(FourCC("fRet"), false);
    EXPECT_FALSE(Played(document, descriptor).pixels == fine.pixels);
    // Removing the entry is a different case from setting it: a recording without the key must be
    // treated as if suppression were on.
    std::erase_if(descriptor.entries, [](const auto& entry) { return entry.key == FourCC("fRet"); });
    EXPECT_TRUE(Played(document, descriptor).pixels == fine.pixels);
}

TEST_F(Playback, ReportsProgressAndStoresNothingWhenStoppedAtOnce) {
    const Document document = ShakenDocument(150, 120);
    std::vector<std::pair<int, int>> progress;
    host_.options.onProgress = [&](int done, int total) { progress.emplace_back(done, total); };
    Deblurred(document);
    // Reported before the first burst and after each: a loaded machine may need more than one burst of 0.2 s.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), std::pair(0, 3));
    EXPECT_EQ(progress.back(), std::pair(3, 3));
    // Pairs are ordered by their first number and then the second. With the total fixed at 3,
    // being sorted means that progress never goes back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_TRUE(std::ranges::all_of(progress, [](const auto& report) { return report.second == 3; }));

    host_.options.shouldAbort = [] { return true; };
    // This hook only watches. It lets each call succeed, but fails the test if the filter advances
    // to pixels after the user has stopped it.
    host_.options.fault = [](Call call) {
        EXPECT_NE(call, Call::AdvanceState);
        return Kolvarium::kSuccess;
    };
    // Stopping is the user's own wish, so it must end the run without an alert.
    EXPECT_THAT(ExpectRefusal(document, RecordedKernel(kernel_, document)), IsEmpty());
}

TEST_F(Playback, RefusesATinyImageButNotATinySelection) {
    // One pixel below the limit in one direction is enough for a refusal, and the alert has to
    // name the limit. A document of exactly 50 by 50 passes below, even with 10 by 10 pixels
    // selected.
    EXPECT_THAT(ExpectRefusal(ShakenDocument(49, 200), Descriptor::Automatic()), ElementsAre(HasSubstr("50")));
    Document document = ShakenDocument(50, 50);
    document.selection = Selection{.bounds = {10, 10, 20, 20}};
    Played(document, Descriptor::Automatic());
}

TEST_F(Playback, RefusesAnOldHostUnlessTheBehavioralFileExists) {
    const Document document = ShakenDocument(60, 60);
    auto& properties = host_.options.properties;
    // The major version is in the upper 16 bits and the minor one in the byte below: 13.1 is
    // accepted, while 13.0 with 9 in the lowest byte is refused.
    properties[Kolvarium::Property::kVersion] = 13 << 16 | 1 << 8;
    Played(document, Descriptor::Automatic());

    properties[Kolvarium::Property::kVersion] = 13 << 16 | 9;
    EXPECT_THAT(ExpectRefusal(document, Descriptor::Automatic()), ElementsAre(HasSubstr("version")));
    // A host that does not tell its version is treated like an old one.
    properties.erase(Kolvarium::Property::kVersion);
    EXPECT_THAT(ExpectRefusal(document, Descriptor::Automatic()), ElementsAre(HasSubstr("version")));

    // The file is empty, so its existence alone decides. The version is still missing here, and
    // the run succeeds all the same.
    FreshUserProfile::WriteBehavioralParameters("");
    Played(document, Descriptor::Automatic());
}

TEST_F(Playback, NamesTheFilterAlertOnlyWhereItKnowsIt) {
    host_.options.properties[Kolvarium::Property::kVersion] = 13 << 16 | 9;
    // The image is too small as well, yet the version is the one alert, so it is checked first.
    EXPECT_THAT(ExpectRefusal(ShakenDocument(49, 200), Descriptor::Automatic()), ElementsAre(HasSubstr("version")));

    // A window that none of the filter's known alerts looks like.
    host_.options.properties[Kolvarium::Property::kVersion] = 20 << 16;
    host_.options.beforeSelector = [](Kolvarium::Selector selector, Kolvarium::FilterRecord&) {
        if (selector != Kolvarium::Selector::Start) {
            return;
        }
        const HWND note = ::CreateWindowExW(0, L"STATIC", L"Note", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100,
                                            nullptr, nullptr, nullptr, nullptr);
        // The window belongs to this thread, so messages sent to close it are handled only while
        // this loop dispatches them. It waits until the window is gone, but for no more than about
        // 500 * 10 ms, or 5 seconds.
        for (int tick = 0; tick < 500 && ::IsWindow(note); ++tick) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::DispatchMessageW(&message);
            }
            ::Sleep(10);
        }
    };
    Document document = ShakenDocument(150, 120);
    // Uses Play directly, because an alert is expected here while the ending is left open.
    EXPECT_THAT(Play(document, RecordedKernel(kernel_, document)).alerts, ElementsAre(HasSubstr("cannot read")));
}

TEST_F(Playback, AsksBeforeUsingARecordingOfAnotherSize) {
    const Document document = ShakenDocument(300, 400);
    // Width and height are swapped, so the number of pixels is the same and only a comparison of
    // the sides can tell.
    const Descriptor turned = RecordedKernel(kernel_, Document::Blank(ImageMode::Gray8, 400, 300));
    EXPECT_THAT(ExpectRefusal(document, turned), ElementsAre(HasSubstr("another size")));

    host_.options.answersYes = true;
    Document answered = document;
    EXPECT_EQ(Play(answered, turned).ending, Ending::Finished);
    // Answering yes makes the filter find the shake itself, and the recording has to say so. This
    // must be read before the next line, whose run replaces the descriptor.
    EXPECT_TRUE(*host_.descriptor->Find<bool>(FourCC("autK")));
    EXPECT_TRUE(answered.pixels == Played(document, Descriptor::Automatic()).pixels);
}

TEST_F(Playback, ExplainsADamagedRecordingAndOverlooksDamagedPreferences) {
    const Document document = ShakenDocument(150, 120);
    const Document expected = Deblurred(document);

    Descriptor damaged = RecordedKernel(kernel_, document);
    Descriptor::Data body = *damaged.Find<Descriptor::Data>(FourCC("knlM"));
    // The entry stays in place with half its bytes, so the filter meets it and has to notice that
    // it is cut short.
    body.resize(body.size() / 2);
    damaged.Put(FourCC("knlM"), body);
    EXPECT_THAT(ExpectRefusal(document, damaged), ElementsAre(testing::Not(IsEmpty())));

    uint8_t stored[1024];
    DWORD length = sizeof stored;
    const wchar_t* key = FreshUserProfile::kRegistryKey;
    // The length goes in as the size of the buffer and comes out as the size of the stored value.
    // The preferences must exist by now, after the runs above.
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, key, L"Preferences", RRF_RT_REG_BINARY, nullptr, stored, &length), 0);
    // Writes the same bytes back without the last 15, which leaves a value that begins correctly
    // and ends too early.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Preferences", REG_BINARY, stored, length - 15), 0);
    // Deblurred also checks that there is no alert, so damaged preferences must neither disturb
    // the user nor change the result.
    EXPECT_TRUE(Deblurred(document).pixels == expected.pixels);
}

TEST_F(Playback, FailsWhenTheHostCannotGiveOrTakePixels) {
    const Document document = ShakenDocument(150, 120);
    // Failures in reading, in moving on and in scripting: whichever call it is, ExpectRefusal
    // demands that pixels and descriptor are as before. The alerts are not looked at.
    for (const Call failing : {Call::ReadChannel, Call::AdvanceState, Call::Scripting}) {
        host_.options.fault = [failing](Call call) {
            return call == failing ? Kolvarium::kOutOfMemory : Kolvarium::kSuccess;
        };
        ExpectRefusal(document, RecordedKernel(kernel_, document));
    }
}

}  // namespace
