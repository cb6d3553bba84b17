// quellor-host.exe as a person or a script meets it: arguments in; files, lines and an exit code out.
#include <gmock/gmock.h>
#include <tiffio.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <map>
#include <sstream>

#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "standin/Text.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/Handles.h"

namespace {

using namespace StandIn;
using namespace Testing;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Welkin::UniqueHandle;

enum ExitCode : DWORD { kWritten, kFailed, kWrongUsage, kCancelled };

constexpr int kWidth = 200;
constexpr int kHeight = 160;

struct Transcript {
    DWORD exitCode = STILL_ACTIVE;
    std::string output;
    std::string errors;
};

UniqueHandle CreateInheritedFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    return UniqueHandle(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
}

// Presses the window's buttons that have the label.
BOOL CALLBACK PressButton(HWND window, LPARAM label) {
    const auto press = [](HWND child, LPARAM wanted) -> BOOL {
        wchar_t text[32] = {};
        ::GetWindowTextW(child, text, std::size(text));
        if (text == std::wstring_view(reinterpret_cast<const wchar_t*>(wanted)) && ::IsWindowVisible(child)) {
            ::PostMessageW(::GetParent(child), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(child), BN_CLICKED),
                           reinterpret_cast<LPARAM>(child));
        }
        return TRUE;
    };
    ::EnumChildWindows(window, press, label);
    return TRUE;
}

class HostProgram : public testing::Test {
protected:
    // The folder holds a shaken picture, a recording made on it, and an OUTPUT from an earlier day.
    HostProgram() {
        WritePng("in.png", shaken_);
        Write("kernel.txt", RecordedKernel(ShakeKernel(kShakes[0]), shaken_).ToText());
        Write("out.png", "yesterday's work");
    }

    void Write(const std::filesystem::path& name, std::string_view bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    void WritePng(const std::filesystem::path& name, const Document& picture) {
        Write(name, EncodePicture(picture, PictureFormat::Png));
    }

    std::map<std::filesystem::path, std::string> Files() const {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            files[entry.path().filename()] = ReadWholeFile(entry.path());
        }
        return files;
    }

    // The arguments are UTF-8, and names are relative to the folder. `button` is pressed whenever it shows.
    Transcript Run(const std::string& arguments, const wchar_t* button = nullptr) {
        constexpr DWORD kMillisecondsBetweenLooks = 20;
        const TemporaryFolder streams;
        const UniqueHandle output = CreateInheritedFile(streams / "output");
        const UniqueHandle errors = CreateInheritedFile(streams / "errors");
        STARTUPINFOW startup{.cb = sizeof startup,
                             .dwFlags = STARTF_USESTDHANDLES,
                             .hStdOutput = output.Get(),
                             .hStdError = errors.Get()};
        std::wstring line = ToWide("quellor-host " + arguments);
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(program_.c_str(), line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                              folder_.Path().c_str(), &startup, &started)) {
            throw Error("cannot start the host");
        }
        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
        while (::WaitForSingleObject(process.Get(), kMillisecondsBetweenLooks) == WAIT_TIMEOUT) {
            if (button) {
                ::EnumThreadWindows(started.dwThreadId, PressButton, reinterpret_cast<LPARAM>(button));
            }
        }
        Transcript transcript{.output = ReadWholeFile(streams / "output"), .errors = ReadWholeFile(streams / "errors")};
        ::GetExitCodeProcess(process.Get(), &transcript.exitCode);
        return transcript;
    }

    // Expects a success that says nothing but `said`, and answers the picture that it wrote.
    Document Written(const std::string& arguments, const std::string& output, std::string_view said = {}) {
        const Transcript transcript = Run(arguments + " \"" + output + '"');
        EXPECT_EQ(transcript.exitCode, kWritten) << arguments;
        EXPECT_EQ(transcript.output + transcript.errors,
                  said.empty() ? "" : "quellor-host: " + std::string(said) + '\n')
            << arguments;
        return LoadPicture(folder_ / ToWide(output));
    }

    void ExpectOneLine(const Transcript& transcript, ExitCode exitCode, const std::string& words) {
        EXPECT_EQ(transcript.exitCode, exitCode);
        EXPECT_THAT(transcript.output, IsEmpty());
        EXPECT_THAT(transcript.errors, StartsWith("quellor-host: "));
        EXPECT_THAT(transcript.errors, HasSubstr(words));
        EXPECT_EQ(std::ranges::count(transcript.errors, '\n'), 1) << transcript.errors;
    }

    std::filesystem::path program_ = ProgramPath("quellor-host.exe");
    FreshUserProfile profile_;
    TemporaryFolder folder_;
    const Document shaken_ = ShakenDocument(kWidth, kHeight);
};

TEST_F(HostProgram, RefusesWithOneLineAndLeavesEveryFileAsItWas) {
    WritePng("small.png", ShakenDocument(kWidth, 49));
    WritePng("wider.png", ShakenDocument(kWidth + 1, kHeight));
    Write("garbled.txt", "actV integer 5\nautK maybe\n");
    // Under Wine, a file that nobody may write.
    Write("locked.png", "kept");
    Write("locked.txt", "kept");
    for (const char* name : {"locked.png", "locked.txt"}) {
        ASSERT_TRUE(::SetFileAttributesW((folder_ / name).c_str(), FILE_ATTRIBUTE_READONLY));
    }

    const struct {
        const char* arguments;
        ExitCode exitCode;
        const char* words;
    } cases[] = {
        {"--auto in.png", kWrongUsage, "one INPUT and one OUTPUT"},
        {"--fast in.png out.png", kWrongUsage, "no option --fast"},
        {"in.png out.png --play", kWrongUsage, "--play needs a value"},
        {"--auto in.png out.gif", kWrongUsage, "OUTPUT must end in"},
        {"--auto --play kernel.txt in.png out.png", kWrongUsage, "either --auto or --play"},
        {"--auto --mode lab32 in.png out.png", kWrongUsage, "no mode lab32"},
        {"--auto --about", kWrongUsage, "--about shows a window"},
        {"--about --play kernel.txt", kWrongUsage, "--about shows a window"},
        {"--auto --memory 2048 in.png out.png", kWrongUsage, "from 1 to 2047"},
        {"--auto --brightness 4 in.png out.png", kWrongUsage, "from 0 to 3"},
        {"--auto --select 90,0,10,60 in.png out.png", kWrongUsage, "left,top,right,bottom"},
        {"--auto --select 0,0,201,60 in.png out.png", kWrongUsage, "200 x 160"},
        {"--auto --record ./IN.png in.png out.png", kWrongUsage, "a file of its own"},
        {"--auto --record ./out.png in.png out.png", kWrongUsage, "a file of its own"},
        {"--auto in.png IN.PNG", kFailed, "it would replace in.png, whose name differs only in case"},
        {"--auto --record KERNEL.TXT in.png out.png", kFailed, "it would replace kernel.txt"},
        {"--auto IN.PNG out.png", kFailed, "cannot read IN.PNG: No such file or directory"},
        {"--auto ./IN.png out.png", kFailed, "cannot read ./IN.png: No such file or directory"},
        {"--auto in.png locked.png", kFailed, "cannot write locked.png: it is read-only"},
        {"--auto --record locked.txt in.png out.png", kFailed, "cannot write locked.txt: it is read-only"},
        {"--auto in.png nul.png", kFailed, "cannot write nul.png: Windows reserves such names"},
        {"--auto in.png COM1.tif", kFailed, "Windows reserves such names"},
        {"--auto in.png \"conin$.png\"", kFailed, "Windows reserves such names"},
        {"--auto --record aux.txt in.png out.png", kFailed, "cannot write aux.txt: Windows reserves such names"},
        {"--auto con.jpg out.png", kFailed, "cannot read con.jpg: Windows reserves such names"},
        {"--auto lpt9.tar.png out.png", kFailed, "cannot read lpt9.tar.png: Windows reserves such names"},
        {"--play Nul in.png out.png", kFailed, "cannot read Nul: Windows reserves such names"},
        {"--auto in.png \"Trip./out.png\"", kFailed, "Windows reserves names that end in a dot or a space"},
        {"--auto \"in.png \" out.png", kFailed, "cannot read in.png : Windows reserves names that end in a dot"},
        {"--auto \"in?.png\" out.png", kFailed, "cannot read in?.png: a Windows name cannot hold"},
        {"--auto in.png \"out|.png\"", kFailed, "cannot write out|.png: a Windows name cannot hold"},
        {"--auto \"in\t2.png\" out.png", kFailed, "cannot read in\\t2.png: a Windows name cannot hold a tab"},
        {"--auto in.png \"out\n2.png\"", kFailed, "cannot write out\\n2.png: a Windows name cannot hold a tab, a line"},
        {"--auto \"fehlt noch \u00E4.png\" out.png", kFailed, "cannot read fehlt noch \u00E4.png"},
        {"--auto kernel.txt out.png", kFailed, "not a picture"},
        {"--auto in.png nowhere/out.png", kFailed, "cannot write"},
        {"--auto --record nowhere/new.txt in.png out.png", kFailed, "cannot write"},
        {"--play garbled.txt in.png out.png", kFailed, "line 2"},
        {"--auto --record new.txt small.png out.png", kFailed,
         "quellor-host: The picture must be at least 50 pixels wide and high.\n"},
        {"--play kernel.txt wider.png out.png", kFailed, "another size"},
    };
    const auto before = Files();
    for (const auto& [arguments, exitCode, words] : cases) {
        SCOPED_TRACE(arguments);
        ExpectOneLine(Run(arguments), exitCode, words);
        EXPECT_TRUE(Files() == before);
    }
}

// Whatever the name that reaches INPUT or OUTPUT, the recording does not go there: through a hard link, `..`, another
// case or the \\?\ form, and for a file that is still to be made.
TEST_F(HostProgram, RecordsIntoNoOtherNameOfTheFilesItReadsAndWrites) {
    ASSERT_TRUE(::CreateHardLinkW((folder_ / "notes.txt").c_str(), (folder_ / "in.png").c_str(), nullptr));
    ASSERT_TRUE(::CreateHardLinkW((folder_ / "older.png").c_str(), (folder_ / "out.png").c_str(), nullptr));
    const std::string here = ToUtf8(folder_.Path().filename().native());
    const std::string whole = ToUtf8(std::filesystem::absolute(folder_.Path()).native());
    const std::string names[] = {"notes.txt", "older.png", "../" + here + "/IN.PNG",
                                 "\"\\\\?\\" + whole + "\\in.png\""};
    const auto before = Files();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ExpectOneLine(Run("--auto --record " + name + " in.png out.png"), kWrongUsage, "a file of its own");
        EXPECT_TRUE(Files() == before);
    }
    ExpectOneLine(Run("--auto --record ./NEW.png in.png new.png"), kWrongUsage, "a file of its own");
    EXPECT_TRUE(Files() == before);
}

TEST_F(HostProgram, TakesWhatFollowsTwoDashesForFilesAndSaysWhichNamesItCannotUse) {
    std::filesystem::create_directory(folder_ / "album");
    Write("album/photo.png", "kept");
    ExpectOneLine(Run("--auto album out.png"), kFailed, "cannot read album: it is a folder");
    ExpectOneLine(Run("--play kernel.txt in.png ALBUM/out.png"), kFailed, "it would go into album, whose name differs");
    // As typed, with the disk's name in place of the user's.
    ExpectOneLine(Run("--play kernel.txt in.png ./album//Photo.png"), kFailed,
                  "cannot write ./album//Photo.png: it would replace ./album//photo.png, whose name differs");
    EXPECT_EQ(ReadWholeFile(folder_ / "album/photo.png"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "album"), {}), 1);
    WritePng("-in.png", shaken_);
    EXPECT_FALSE(Written("--play kernel.txt -- -in.png", "-out.png").pixels == shaken_.pixels);
}

// Windows opens a device for a file's own name alone: a folder of such a name is a folder.
TEST_F(HostProgram, ReadsAndWritesInFoldersOfTheNamesThatWindowsKeepsForDevices) {
    for (const char* folder : {"aux", "Con", "lpt1.d", "conin$"}) {
        // A name that ends in a device's is taken as it is only in the \\?\ form.
        std::filesystem::create_directory(L"\\\\?\\" + std::filesystem::absolute(folder_ / folder).native());
    }
    WritePng("aux/in.png", shaken_);
    EXPECT_FALSE(Written("--play kernel.txt --record lpt1.d/kernel.txt aux/in.png", "Con/out.png").pixels ==
                 shaken_.pixels);
    EXPECT_TRUE(Written("--play lpt1.d/kernel.txt aux/in.png", "conin$/out.tif").pixels ==
                LoadPicture(folder_ / "Con/out.png").pixels);
}

TEST_F(HostProgram, AlsoPrintsTheAlertThatKeptTheDialogFromOpening) {
    WritePng("small.png", ShakenDocument(49, kHeight));
    ExpectOneLine(Run("small.png out.png", L"OK"), kFailed,
                  "quellor-host: The picture must be at least 50 pixels wide and high.\n");
}

TEST_F(HostProgram, TellsACancelledDialogFromAFailure) {
    const auto before = Files();
    ExpectOneLine(Run("--record new.txt in.png out.png", L"Cancel"), kCancelled, "nothing was written");
    EXPECT_TRUE(Files() == before);
}

TEST_F(HostProgram, PlaysWhatItRecordedUnderAnyNames) {
    WritePng(L"Gr\u00FC\u00DFe \u5199\u771F.png", ShakenDocument(400, 300));
    const std::string files = "\"\u03BA\u03B1\u03BB\u03AC one.txt\" \"Gr\u00FC\u00DFe \u5199\u771F.png\"";

    const Document first = Written("--auto --record " + files, "\u0440\u0435\u0437\u043A\u043E 1.png");
    EXPECT_FALSE(first.pixels == ShakenDocument(400, 300).pixels);
    EXPECT_THAT(ReadWholeFile(folder_ / L"\u03BA\u03B1\u03BB\u03AC one.txt"), StartsWith("actV integer 5\n"));
    EXPECT_TRUE(Written("--play " + files, "out.png").pixels == first.pixels);
}

TEST_F(HostProgram, HandsThePictureOverInTheModeAskedForAndSavesItAsItCame) {
    using enum ImageMode;
    WritePng("deep.png", Convert(shaken_, RGB16, /*hasTransparency=*/true));
    const Document plain = Written("--play kernel.txt in.png", "plain.png");

    const struct {
        const char* arguments;
        const char* output;
        ImageMode savedMode;
        bool hasTransparency;
        const char* said = "";
    } cases[] = {
        {"--mode lab16 in.png", "lab.png", RGB8, false},
        {"--mode cmyk8 in.png", "cmyk.tif", RGB8, false},
        {"--mode gray32 in.png", "gray.png", Gray8, false},
        {"--mode rgb8 --memory 1 deep.png", "deep.tif", RGB16, true},
        {"deep.png", "flat.JPG", RGB8, false,
         "the picture's 16-bit samples were rounded to 8 bits, as a JPEG file holds no more"},
    };
    for (const auto& [arguments, output, savedMode, hasTransparency, said] : cases) {
        SCOPED_TRACE(arguments);
        const Document saved = Written(std::string("--play kernel.txt ") + arguments, output, said);
        EXPECT_EQ(saved.mode, savedMode);
        EXPECT_EQ(saved.hasTransparency, hasTransparency);
        EXPECT_FALSE(saved.pixels == plain.pixels);
        EXPECT_FALSE(saved.pixels == shaken_.pixels);
    }
}

// The profile's header names the colour space it describes. A picture handed over in another mode comes back in its
// own, where the profile still describes it, unless it was filtered without its colours and stays gray.
TEST_F(HostProgram, KeepsTheColourProfileUnlessThePictureIsSavedInAnotherColourSpace) {
    const std::string profile = Testing::ColourProfile("RGB ", 300);
    Document described = shaken_;
    described.metadata.iccProfile = profile;
    Write("in.jpg", EncodePicture(described, PictureFormat::Jpeg));

    const struct {
        const char* arguments;
        const char* output;
        bool keepsProfile;
        const char* said = "";
    } cases[] = {
        {"in.jpg", "same.jpg", true},
        {"--mode rgb16 in.jpg", "deeper.jpg", true},
        {"--mode gray8 in.jpg", "gray.jpg", false,
         "the colour profile was left out, as it describes RGB and the file holds gray"},
        {"--mode lab8 in.jpg", "lab.jpg", true},
        {"--mode cmyk8 in.jpg", "cmyk.jpg", true},
    };
    for (const auto& [arguments, output, keepsProfile, said] : cases) {
        SCOPED_TRACE(arguments);
        (void)Written(std::string("--play kernel.txt ") + arguments, output, said);
        EXPECT_EQ(ReadWholeFile(folder_ / output).find(profile) != std::string::npos, keepsProfile);
    }
}

// Outside the selection the file's own pixels are written back, though a mode and back would change them a little;
// a Lab TIFF comes back a Lab TIFF.
TEST_F(HostProgram, ChangesTheSelectedRectangleAndNothingElse) {
    WritePng("deep.png", Convert(shaken_, ImageMode::RGB16, /*hasTransparency=*/false));
    Write("lab.tif", EncodePicture(Convert(shaken_, ImageMode::Lab8, false), PictureFormat::Tiff));
    Write("lab16.tif", EncodePicture(Convert(shaken_, ImageMode::Lab16, false), PictureFormat::Tiff));
    const struct {
        const char* arguments;
        const char* input;
        const char* output;
    } cases[] = {
        {"", "in.png", "out.png"},
        {"--mode lab8", "in.png", "out.png"},
        {"--mode lab16", "deep.png", "out.png"},
        {"--mode cmyk16", "deep.png", "out.png"},
        {"", "lab.tif", "out.tif"},
        {"--mode rgb16", "lab16.tif", "out.tif"},
    };
    for (const auto& [arguments, input, output] : cases) {
        SCOPED_TRACE(testing::Message() << arguments << ' ' << input);
        const Document stored = LoadPicture(folder_ / input);
        const Document saved =
            Written(std::string("--play kernel.txt --select 30,20,150,110 ") + arguments + ' ' + input, output);
        ASSERT_EQ(saved.mode, stored.mode);
        ASSERT_EQ(saved.pixels.size(), stored.pixels.size());

        Kolvarium::Rect32 changed{.top = kHeight, .left = kWidth};
        for (size_t sample = 0; sample < saved.pixels.size(); ++sample) {
            if (saved.pixels[sample] != stored.pixels[sample]) {
                const auto pixel = static_cast<int>(sample / saved.PixelBytes());
                const auto [y, x] = std::div(pixel, kWidth);
                changed = {std::min(changed.top, y), std::min(changed.left, x), std::max(changed.bottom, y + 1),
                           std::max(changed.right, x + 1)};
            }
        }
        EXPECT_TRUE(changed == (Kolvarium::Rect32{.top = 20, .left = 30, .bottom = 110, .right = 150}));
    }
}

TEST_F(HostProgram, SaysSoWhenTheFilterChangedNoPixel) {
    const Document black = Document::Blank(ImageMode::RGB8, kWidth, kHeight);
    WritePng("black.png", black);
    ExpectOneLine(Run("--auto black.png out.png"), kWritten, "changed no pixel");
    EXPECT_TRUE(LoadPicture(folder_ / "out.png").pixels == black.pixels);
}

// A file of several pages is filtered on its first, and never written over, as OUTPUT or as the recording's file: the
// host writes only one page.
TEST_F(HostProgram, FiltersTheFirstPageAndNeverDropsTheOthers) {
    {
        TIFF* tiff = TIFFOpenW((folder_ / "pages.tif").c_str(), "w");
        ASSERT_TRUE(tiff);
        for (int page = 0; page < 2; ++page) {
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t{kWidth});
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t{kHeight});
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, shaken_.Depth());
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, shaken_.Planes());
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, shaken_.Colors() == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t{kHeight});
            auto pixels = shaken_.pixels;
            TIFFWriteEncodedStrip(tiff, 0, pixels.data(), static_cast<tmsize_t>(pixels.size()));
            TIFFWriteDirectory(tiff);
        }
        TIFFClose(tiff);
    }
    const auto before = Files();
    ExpectOneLine(Run("--play kernel.txt pages.tif pages.tif"), kFailed, "it holds 2 pages");
    ExpectOneLine(Run("--play kernel.txt in.png pages.tif"), kFailed, "it holds 2 pages");
    ExpectOneLine(Run("--play kernel.txt --record pages.tif in.png out.png"), kFailed, "it holds 2 pages");
    EXPECT_TRUE(Files() == before);

    ExpectOneLine(Run("--play kernel.txt pages.tif first.tif"), kWritten, "only the first of the 2 pages");
    EXPECT_EQ(CountPages(folder_ / "first.tif"), 1);
    EXPECT_FALSE(LoadPicture(folder_ / "first.tif").pixels == shaken_.pixels);
}

// A camera's raw file holds its sensor's samples, beside a preview that is no photograph to deblur.
TEST_F(HostProgram, RefusesACamerasRawFileInOneLine) {
    // With no sub-images, the sensor's samples stand in IFD0; else they are the last sub-image of a preview, after
    // smaller previews.
    const auto writeRaw = [&](const char* name, uint16_t subImages, bool negative, uint16_t photometric) {
        TIFF* tiff = TIFFOpenW((folder_ / name).c_str(), "w");
        ASSERT_TRUE(tiff);
        const auto page = [&](uint32_t width, uint32_t height, uint16_t bits, uint16_t samples, uint16_t kind) {
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind);
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
            std::vector<uint8_t> strip(size_t{width} * height * samples * bits / 8, 0x60);
            TIFFWriteEncodedStrip(tiff, 0, strip.data(), static_cast<tmsize_t>(strip.size()));
        };
        if (subImages > 0) {
            TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
            const std::vector<uint64_t> offsets(subImages, 0);
            TIFFSetField(tiff, TIFFTAG_SUBIFD, subImages, offsets.data());
            page(256, 192, 8, 3, PHOTOMETRIC_RGB);
        }
        if (negative) {
            const uint8_t version[] = {1, 4, 0, 0};
            TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
        }
        for (int preview = 0; preview + 1 < subImages; ++preview) {
            TIFFWriteDirectory(tiff);
            page(128, 96, 8, 3, PHOTOMETRIC_RGB);
        }
        if (subImages > 0) {
            TIFFWriteDirectory(tiff);
        }
        page(kWidth, kHeight, 16, photometric == PHOTOMETRIC_CFA ? 1 : 3, photometric);
        TIFFWriteDirectory(tiff);
        TIFFClose(tiff);
    };
    constexpr uint16_t kLinearRaw = 34892;
    writeRaw("negative.dng", 1, /*negative=*/true, PHOTOMETRIC_CFA);
    writeRaw("camera.tif", 3, /*negative=*/false, PHOTOMETRIC_CFA);
    writeRaw("linear.dng", 0, /*negative=*/true, kLinearRaw);
    writeRaw("mosaic.tif", 0, /*negative=*/false, PHOTOMETRIC_CFA);
    const auto before = Files();
    for (const char* name : {"negative.dng", "camera.tif", "linear.dng", "mosaic.tif"}) {
        SCOPED_TRACE(name);
        ExpectOneLine(Run(std::string("--play kernel.txt ") + name + " out.png"), kFailed,
                      std::string("cannot read ") + name + ": it is a camera's raw file, which the host does not read");
        EXPECT_TRUE(Files() == before);
    }
}

TEST_F(HostProgram, ExplainsItselfAndShowsASample) {
    const Transcript help = Run("--help");
    EXPECT_EQ(help.exitCode, kWritten);
    EXPECT_THAT(help.output, StartsWith("Usage: "));

    // Started by a name in another case, it still writes its sample beside itself.
    std::wstring program = program_.native();
    std::ranges::transform(program, program.begin(), ::towupper);
    program_ = program;
    const Transcript sample = Run("");
    EXPECT_EQ(sample.exitCode, kWritten) << sample.errors;
    std::vector<Document> pictures;
    std::istringstream lines(sample.output);
    for (std::string label, path; std::getline(lines >> label >> std::ws, path);) {
        pictures.push_back(LoadPicture(ToWide(path)));
    }
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_FALSE(pictures[0].pixels == pictures[1].pixels);
}

}  // namespace
