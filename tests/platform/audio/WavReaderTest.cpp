/*
 * Builds WAV files byte by byte and checks what WavReader makes of them. makeWav turns a WavLayout
 * into a complete file image, which goes straight to WavReader::parse or, for the file tests, into
 * a temporary folder for WavReader::load. Good input must give a clip with the expected shape and
 * samples. Bad input must give no clip and an error that starts with the file's name and, for many
 * faults, ends with the byte where the trouble is, so the expected texts depend on the exact
 * layout makeWav writes.
 */
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sc {
namespace {

using Bytes = std::vector<std::byte>;

// Low byte first, as WAV fields are stored. Bits above the sixteenth are dropped.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::byte>(v & 0xFF));
    b.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
}
// Low half first, so the four bytes come out little-endian.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::byte>(tag[i]));
}

// The defaults describe a valid 8000 Hz mono 16-bit PCM file without samples, and a test names
// just the fields it changes. Designated initializers must follow the declaration order, so
// reordering these members breaks the tests that set several.
struct WavLayout {
    unsigned formatTag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    bool extensible = false;
    bool listChunkFirst = false; // an odd-sized chunk before "fmt ", to check padding
    Bytes data{};
};

// A WAV file as a writer would lay it out; fields can be set to what no writer should.
Bytes makeWav(const WavLayout& s) {
    // Everything after the RIFF size is collected first, because that size is written ahead of it.
    // In the plain layout the finished file has the format tag at byte 20, channels at 22, bits at
    // 34, the data header at 36 and samples from 44.
    Bytes body;
    putTag(body, "WAVE");
    if (s.listChunkFirst) {
        putTag(body, "LIST");
        // A chunk's size leaves out its pad byte. A reader that moved on by 3 instead of 4 would
        // look for the next tag one byte early.
        put32(body, 3);
        for (int i = 0; i < 4; ++i) body.push_back(std::byte{'x'}); // 3 bytes + 1 pad
    }
    putTag(body, "fmt ");
    // The extensible form adds a 2-byte size field and the 22 bytes it announces: 16 + 2 + 22 =
    // 40.
    put32(body, s.extensible ? 40 : 16);
    // 0xFFFE only says that the real encoding stands further on, in the sub-format.
    put16(body, s.extensible ? 0xFFFE : s.formatTag);
    put16(body, s.channels);
    put32(body, s.rate);
    // Bytes per second, then bytes per frame: 44100 Hz in 16-bit stereo gives 176400 and 4.
    put32(body, s.rate * s.channels * s.bits / 8);
    put16(body, s.channels * s.bits / 8);
    put16(body, s.bits);
    if (s.extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the speaker mask and 16 for the sub-format
        // GUID.
        put16(body, 22);
        put16(body, s.bits);
        // Speaker mask: 3 is front left and front right, 4 is front centre.
        put32(body, s.channels == 2 ? 3 : 4);
        put16(body, s.formatTag); // the sub-format GUID begins with the format tag
        for (int i = 0; i < 14; ++i) body.push_back(std::byte{0});
    }
    putTag(body, "data");
    put32(body, static_cast<std::uint32_t>(s.data.size()));
    body.insert(body.end(), s.data.begin(), s.data.end());
    Bytes file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Negative samples are stored in two's complement: -1000 becomes 0xFC18 and is written as 18 FC.
Bytes pcm16(std::initializer_list<int> samples) {
    Bytes b;
    for (int v : samples) put16(b, static_cast<unsigned>(v) & 0xFFFF);
    return b;
}

// The second argument is the name that errors start with, the third the name of the clip. The
// tests below rely on both.
AudioClipLoad parse(const Bytes& bytes) { return WavReader::parse(bytes, "sounds/test.wav", "test"); }

TEST(WavReader, ReadsPcmLayouts) {
    struct Case {
        const char* what;
        WavLayout layout;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // 8-bit samples are unsigned with silence at 128 and are widened as (value - 128) * 256, so
    // 255 gives 32512 and 0 gives -32768.
    const Case cases[] = {
        {"16-bit mono", {.data = pcm16({0, 1000, -1000, 32767, -32768})}, 1, {0, 1000, -1000, 32767, -32768}},
        {"16-bit stereo", {.channels = 2, .rate = 44100, .data = pcm16({1, -1, 2, -2})}, 2, {1, -1, 2, -2}},
        {"8-bit unsigned mono",
         {.bits = 8, .data = {std::byte{128}, std::byte{255}, std::byte{0}}},
         1,
         {0, 127 * 256, -128 * 256}},
        {"extensible PCM", {.channels = 2, .extensible = true, .data = pcm16({5, 6})}, 2, {5, 6}},
        {"padded chunk first", {.listChunkFirst = true, .data = pcm16({7, 8, 9})}, 1, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClipLoad load = parse(makeWav(c.layout));
        // An ASSERT, since the lines below go through load.clip, which is null after a failure.
        ASSERT_TRUE(load) << load.error;
        EXPECT_EQ(load.clip->name(), "test");
        EXPECT_EQ(load.clip->channels(), c.channels);
        EXPECT_EQ(load.clip->sampleRate(), static_cast<int>(c.layout.rate));
        EXPECT_EQ(std::vector<std::int16_t>(load.clip->samples().begin(), load.clip->samples().end()),
                  c.samples);
        // Length counts frames, not samples: the four stereo samples are 2 frames at 44100 Hz.
        EXPECT_DOUBLE_EQ(load.clip->length(),
                         static_cast<double>(c.samples.size() / c.channels) / c.layout.rate);
    }
}

TEST(WavReader, RefusesBadFilesNamingFileAndPlace) {
    Bytes truncated = makeWav({.data = pcm16({1, 2, 3, 4})});
    // The data header still declares 8 bytes, of which 5 are left.
    truncated.resize(truncated.size() - 3);
    // Long enough for a header, so it is refused for its content and not for its length.
    Bytes garbage(64, std::byte{0x5A});
    Bytes noData = makeWav({.data = {}});
    noData.resize(noData.size() - 8); // drop the empty data chunk's header
    // Three 16-bit samples are 6 bytes, one and a half stereo frames of 4 bytes.
    Bytes oddData = makeWav({.channels = 2, .data = pcm16({1, 2, 3})});

    struct Case {
        const char* what;
        Bytes bytes;
        std::string expected;
    };
    // The float cases also have 32 bits per sample, which is unsupported too. Expecting the
    // encoding error fixes the order: encoding is checked before sample size.
    const Case cases[] = {
        {"empty", {}, "too short for a RIFF/WAVE header (0 bytes) (at byte 0)"},
        {"garbage", garbage, "not a RIFF/WAVE file (at byte 0)"},
        {"truncated", truncated,
         "chunk 'data' declares 8 bytes but only 5 remain: the file is truncated (at byte 36)"},
        {"float", makeWav({.formatTag = 3, .bits = 32}),
         "unsupported encoding IEEE float: only PCM is supported (at byte 20)"},
        {"extensible float", makeWav({.formatTag = 3, .bits = 32, .extensible = true}), "IEEE float"},
        {"24-bit", makeWav({.bits = 24}), "24 bits per sample: only 8 and 16 are supported (at byte 34)"},
        {"six channels", makeWav({.channels = 6}),
         "6 channels: only mono and stereo are supported (at byte 22)"},
        {"zero rate", makeWav({.rate = 0}), "sample rate 0 is out of range"},
        {"no data", noData, "no 'data' chunk"},
        {"half a frame", oddData, "is not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClipLoad load = parse(c.bytes);
        EXPECT_FALSE(load);
        EXPECT_EQ(load.clip, nullptr);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test.
        EXPECT_EQ(load.error.rfind("sounds/test.wav: ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
    }
}

class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests run side by side in separate processes do not
        // delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("sc_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    // gtest calls this after a failed ASSERT in the test body as well, so the folder goes away
    // either way.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = dir_ / name;
        // The temporary stream closes with this statement, so the bytes are in the file before a
        // test loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(WavFileTest, LoadsFileNamedAfterItsStem) {
    const auto path = write("horn.wav", makeWav({.rate = 22050, .data = pcm16({100, 200, 300, 400})}));
    const AudioClipLoad load = WavReader::load(path);
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.clip->name(), "horn");
    EXPECT_EQ(load.clip->frameCount(), 4);
    EXPECT_EQ(load.clip->sampleRate(), 22050);
}

TEST_F(WavFileTest, FileErrorsStartWithThePath) {
    // At 100 bytes it is not too short, so the missing RIFF tag is what gets reported.
    const auto garbage = write("broken.wav", Bytes(100, std::byte{0}));
    EXPECT_EQ(WavReader::load(garbage).error, garbage.string() + ": not a RIFF/WAVE file (at byte 0)");
    const auto missing = dir_ / "missing.wav";
    EXPECT_EQ(WavReader::load(missing).error,
              missing.string() + ": cannot open the file (No such file or directory)");
}

// Only regular files are read, and only up to the bound: a FIFO would block the load,
// /dev/zero would never end, a directory has no bytes.
TEST_F(WavFileTest, RefusesWhatIsNotARegularFileOrIsTooLarge) {
    const auto fifo = dir_ / "fifo.wav";
    // Nothing ever opens this FIFO for writing, so a load that opened it for a plain blocking read
    // would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir_ / "folder.wav";
    std::filesystem::create_directory(folder);
    const auto huge = write("huge.wav", makeWav({.rate = 22050, .data = pcm16({1, 2})}));
    // One byte over the limit, on a file that begins as a valid WAV, so its size is what it is
    // refused for.
    std::filesystem::resize_file(huge, WavReader::kMaxFileBytes + 1); // sparse: nothing is written
    const struct {
        std::filesystem::path path;
        std::string expected;
    } cases[] = {
        {fifo, "not a regular file (a FIFO)"},
        {folder, "not a regular file (a directory)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {huge, "larger than the limit of 32 MiB"},
    };
    for (const auto& c : cases) {
        const AudioClipLoad load = WavReader::load(c.path);
        EXPECT_FALSE(load);
        // The path and the reason must open the message; more text may follow them.
        EXPECT_EQ(load.error.rfind(c.path.string() + ": " + c.expected, 0), 0u) << load.error;
    }
}

} // namespace
} // namespace sc
