#include "zentel/videotex_fonts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zentel/terminal.h"

namespace {

namespace fs = std::filesystem;
using zentel::BitmapFont;
using zentel::CellSize;
using zentel::Face;
using zentel::kFontCellSizes;
using zentel::loadVideotexFonts;
using zentel::VideotexFonts;

const fs::path kFontDir = fs::path(DOMORA_SOURCE_DIR) / "fonts";

const std::optional<VideotexFonts>& shippedFonts() {
    static const std::optional<VideotexFonts> fonts = [] {
        std::string error;
        return loadVideotexFonts(kFontDir, error);
    }();
    return fonts;
}

TEST(VideotexFonts, TheTenShippedFontsLoadInTheirOrder) {
    std::string error;
    const auto set = loadVideotexFonts(kFontDir, error);
    ASSERT_TRUE(set) << error;
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        const BitmapFont& f = set->font(number);
        const CellSize size = kFontCellSizes[static_cast<std::size_t>((number - 1) / 2)];
        EXPECT_EQ(f.cellWidth(), size.width);
        EXPECT_EQ(f.cellHeight(), size.height);
        EXPECT_EQ(f.familyName(), number % 2 == 1 ? "MBK (g0, g2)" : "MBK (g1, g3)");
    }
}

class ShippedFontSize : public testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_TRUE(shippedFonts()); }
    int pair() const { return GetParam() * 2; }
    const BitmapFont& text() const { return shippedFonts()->text(pair()); }
    const BitmapFont& mosaic() const { return shippedFonts()->mosaic(pair()); }
    int w() const { return mosaic().cellWidth(); }
    int h() const { return mosaic().cellHeight(); }
    int inked(const BitmapFont& f, int position) const {
        int n = 0;
        for (int y = 0; y < f.cellHeight(); ++y)
            for (int x = 0; x < f.cellWidth(); ++x)
                n += f.pixel(position, x, y);
        return n;
    }
    int topRow(const BitmapFont& f, int position) const {
        for (int y = 0; y < f.cellHeight(); ++y)
            if (f.row(position, y) != 0)
                return y;
        return f.cellHeight();
    }
};

TEST_P(ShippedFontSize, BlockMosaicsAreTwoByThreeBlocks) {
    EXPECT_EQ(inked(mosaic(), 0x20), 0);
    EXPECT_EQ(inked(mosaic(), 0x7F), w() * h());
    // 0x21 top left, 0x22 top right, 0x30 bottom left, 0x60 bottom right only.
    EXPECT_TRUE(mosaic().pixel(0x21, 0, 0));
    EXPECT_FALSE(mosaic().pixel(0x21, w() - 1, 0));
    EXPECT_TRUE(mosaic().pixel(0x22, w() - 1, 0));
    EXPECT_TRUE(mosaic().pixel(0x30, 0, h() - 1));
    EXPECT_FALSE(mosaic().pixel(0x30, 0, 0));
    EXPECT_TRUE(mosaic().pixel(0x60, w() - 1, h() - 1));
    EXPECT_EQ(inked(mosaic(), 0x30) + inked(mosaic(), 0x60), inked(mosaic(), 0x70));
    // Each block's pixels are all set or all clear: 0x35 is the left column.
    for (int y = 0; y < h(); ++y)
        EXPECT_EQ(mosaic().row(0x35, y), (1u << ((w() + 1) / 2)) - 1) << "row " << y;
}

TEST_P(ShippedFontSize, SmoothMosaicsOfG1AndG3AreComplements) {
    // G1 0x40-0x4D, 0x50-0x5D and G3 0x60-0x6D, 0x70-0x7D (face positions 0xA0...).
    for (int code : {0x40, 0x45, 0x4B, 0x4C, 0x4D, 0x50, 0x55, 0x5B, 0x5C, 0x5D}) {
        SCOPED_TRACE(code);
        const int partner = code + 0x60;
        for (int y = 0; y < h(); ++y)
            EXPECT_EQ(mosaic().row(code, y) ^ mosaic().row(partner, y), (1u << w()) - 1);
        EXPECT_GT(inked(mosaic(), code), 0);
        EXPECT_GT(inked(mosaic(), partner), 0);
    }
}

TEST_P(ShippedFontSize, TextGlyphsFitTheCellWithRoomForAccents) {
    EXPECT_EQ(inked(text(), 0x20), 0);
    for (int c = 0x21; c <= 0x7E; ++c)
        EXPECT_GT(inked(text(), c), 0) << "G0 " << std::hex << c;
    // The diaeresis (G2 0x48 at 0xA8) sits wholly above a capital, so Ä stays legible.
    EXPECT_GT(inked(text(), 0xA8), 0);
    int lowestAccentRow = -1;
    for (int y = 0; y < h(); ++y)
        if (text().row(0xA8, y) != 0)
            lowestAccentRow = y;
    EXPECT_LT(lowestAccentRow, topRow(text(), 'A'));
    // The underscore, drawn over underlined cells, lies in the bottom row.
    EXPECT_NE(text().row('_', h() - 1), 0u);
    // ß is G2 0x7B at 0xDB.
    EXPECT_GT(inked(text(), 0xDB), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShippedFontSize, testing::Range(0, 5), [](const auto& info) {
    const CellSize s = kFontCellSizes[static_cast<std::size_t>(info.param)];
    return "Cell" + std::to_string(s.width) + "x" + std::to_string(s.height);
});

class FontCopies : public testing::Test {
protected:
    void SetUp() override {
        // Tests run in parallel processes: a folder of their own for each.
        dir_ = fs::temp_directory_path() /
               ("zentel-fonts-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        for (CellSize s : kFontCellSizes)
            for (Face f : {Face::Text, Face::Mosaic})
                fs::copy_file(kFontDir / videotexFontFileName(f, s),
                              dir_ / videotexFontFileName(f, s),
                              fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void rewrite(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir_ / file);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        text.replace(text.find(from), from.size(), to);
        std::ofstream(dir_ / file) << text;
    }
    fs::path dir_;
};

TEST_F(FontCopies, AllTenPresentCountAsFound) {
    std::string error;
    EXPECT_TRUE(loadVideotexFonts(dir_, error)) << error;
}

TEST_F(FontCopies, OneMissingFontMeansNotFound) {
    fs::remove(dir_ / "mbk-g1g3-15x21.bdf");
    std::string error;
    EXPECT_FALSE(loadVideotexFonts(dir_, error));
    EXPECT_NE(error.find("mbk-g1g3-15x21.bdf"), std::string::npos) << error;
}

TEST_F(FontCopies, AnotherFaceNameMeansNotFound) {
    rewrite("mbk-g0g2-12x14.bdf", "FAMILY_NAME \"MBK (g0, g2)\"", "FAMILY_NAME \"Courier\"");
    std::string error;
    EXPECT_FALSE(loadVideotexFonts(dir_, error));
    EXPECT_NE(error.find("Courier"), std::string::npos) << error;
}

TEST_F(FontCopies, AnotherCellSizeMeansNotFound) {
    rewrite("mbk-g1g3-12x10.bdf", "FONTBOUNDINGBOX 12 10", "FONTBOUNDINGBOX 11 10");
    std::string error;
    EXPECT_FALSE(loadVideotexFonts(dir_, error));
    EXPECT_NE(error.find("11 x 10"), std::string::npos) << error;
}

// Opens the writing end of a pipe after a while, so that a reader stuck on the pipe comes free
// and its test fails instead of hanging.
class PipeWatchdog {
public:
    explicit PipeWatchdog(fs::path pipe)
        : thread_([this, pipe = std::move(pipe)] {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; }))
                  return;
              fired_ = true;
              lock.unlock();
              if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                  ::close(fd);
          }) {}
    ~PipeWatchdog() { stop(); }
    // Whether the reader had to be freed.
    bool stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// What stands in a font folder under a font's name instead of a font.
enum class Intruder { Pipe, LinkToPipe, Folder };

struct IntruderCase {
    const char* name;
    Intruder intruder;
    std::optional<int> onlyPair; // the pair of the replaced font (12 x 14) or all ten
};

class FontFolderIntruder : public FontCopies, public testing::WithParamInterface<IntruderCase> {
protected:
    static constexpr const char* kReplaced = "mbk-g0g2-12x14.bdf";
    fs::path plant() {
        const fs::path at = dir_ / kReplaced;
        const fs::path pipe = dir_ / "pipe";
        fs::remove(at);
        switch (GetParam().intruder) {
        case Intruder::Pipe:
            EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
            return at;
        case Intruder::LinkToPipe:
            EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            fs::create_symlink(pipe, at);
            return pipe;
        case Intruder::Folder:
            fs::create_directory(at);
            return pipe;
        }
        return at;
    }
};

TEST_P(FontFolderIntruder, IsRefusedWithoutWaiting) {
    PipeWatchdog watchdog(plant());
    std::string error;
    EXPECT_FALSE(loadVideotexFonts(dir_, error, GetParam().onlyPair));
    EXPECT_FALSE(watchdog.stop()) << "the loader waited on the pipe";
    EXPECT_NE(error.find(kReplaced), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, FontFolderIntruder,
                         testing::Values(IntruderCase{"Pipe", Intruder::Pipe, std::nullopt},
                                         IntruderCase{"PipeInTheAskedPair", Intruder::Pipe, 4},
                                         IntruderCase{"PipeInAnotherPair", Intruder::Pipe, 0},
                                         IntruderCase{"LinkToPipe", Intruder::LinkToPipe,
                                                      std::nullopt},
                                         IntruderCase{"Folder", Intruder::Folder, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontCopies, APipeInTheUsersFontFolderFallsThroughToTheShippedFonts) {
    const fs::path user = dir_ / "user";
    fs::create_directory(user);
    ASSERT_EQ(::mkfifo((user / "mbk-g0g2-12x10.bdf").c_str(), 0600), 0);
    PipeWatchdog watchdog(user / "mbk-g0g2-12x10.bdf");
    std::string error;
    EXPECT_TRUE(zentel::findVideotexFonts({user, dir_}, error)) << error;
    EXPECT_FALSE(watchdog.stop()) << "the loader waited on the pipe";
}

} // namespace
