/*
 * Renders a tiny CEPT page to PNG with `cept render`, reads the picture back through libpng and
 * checks its size and single pixels. The fixture writes the page and names the output file. The
 * same fixture serves the parameterised refusals, where placeholder words in the arguments are
 * swapped for the real paths before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

#include "cli_run.h"
#include "cli/cept_command.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

using testing::CliRun;

CliRun cept(const Args& args) {
    return testing::runCli(runCept, args);
}

// Packed RGB, three bytes to a pixel with no padding between rows. Width and height stay 0 when
// reading failed, so check them before calling pixel(), which does no bounds check.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2];
    }
};

// Uses libpng's simplified API, whose order matters: the version is set before the header is read,
// and the format before PNG_IMAGE_SIZE, which depends on it. The row stride of 0 asks for tightly
// packed rows, as pixel() expects. The size is stored only after the pixels were decoded.
Image readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr))
        return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

class CeptRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Full reset (serial mode), red foreground at column 1, mosaics, a full block at
        // column 2.
        page_ = (dir_ / "page.cept").string();
        png_ = (dir_ / "page.png").string();
        testing::writeTestFile(page_, "\x1f\x2f\x41\x81\x0e\x7f");
    }
    testing::TempDir dir_;
    std::string page_;
    std::string png_;
};

TEST_F(CeptRender, DrawsThePageAtTheChosenLayout) {
    const CliRun r = cept({"render", page_, "--png", png_, "--size", "500x260"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const Image image = readPng(png_);
    // 40 columns of 12 plus two margins of 10 make 500, and 24 rows of 10 plus the same margins
    // make 260. The offsets +6 and +5 below aim at the middle of a cell, away from its edges.
    ASSERT_EQ(image.width, 500);
    ASSERT_EQ(image.height, 260);
    // 12 x 10 cells, margins 10 and 10: column 2 of row 1 starts at (22, 10).
    EXPECT_EQ(image.pixel(22 + 6, 10 + 5), 0xFF0000u);
    EXPECT_EQ(image.pixel(10 + 6, 10 + 5), 0x000000u);
    EXPECT_EQ(image.pixel(3, 3), 0x000000u); // the margin
}

TEST_F(CeptRender, DefaultClientSizeComesBackReduced) {
    ASSERT_EQ(cept({"render", page_, "--png", png_}).status, kExitOk);
    const Image image = readPng(png_);
    // 40 x 15 + 2 x 15 = 630 and 24 x 17 + 2 x 17 = 442.
    EXPECT_EQ(image.width, 630); // 640 x 480: 15 x 17 cells, one cell of margin
    EXPECT_EQ(image.height, 442);
}

TEST_F(CeptRender, WithoutColourTheBlockIsWhite) {
    ASSERT_EQ(cept({"render", page_, "--png", png_, "--size", "500x260", "--no-colour"}).status,
              kExitOk);
    // This is the same pixel that is red when colour is on.
    EXPECT_EQ(readPng(png_).pixel(22 + 6, 10 + 5), 0xFFFFFFu);
}

struct BadCall {
    const char* name;
    Args args;
    const char* message;
};

void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.name;
}

// Deriving from the fixture as well runs its SetUp first, so page_ and png_ are filled before the
// placeholders are replaced.
class CeptRenderRefuses : public CeptRender, public ::testing::WithParamInterface<BadCall> {};

TEST_P(CeptRenderRefuses, WithUsageStatusAndMessage) {
    Args args = GetParam().args;
    // The cases are built before any temporary directory exists, so they carry the words PAGE and
    // OUT, which are replaced in a copy of the arguments.
    for (std::string& a : args) {
        if (a == "PAGE")
            a = page_;
        if (a == "OUT")
            a = png_;
    }
    const CliRun r = cept(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CeptRenderRefuses,
    ::testing::Values(
        BadCall{"NoOutput", {"render", "PAGE"}, "expected FILE --png"},
        BadCall{"NoInput", {"render", "--png", "OUT"}, "expected FILE --png"},
        BadCall{"SizeWithoutHeight",
                {"render", "PAGE", "--png", "OUT", "--size", "640x"},
                "--size wants"},
        BadCall{"SizeZero", {"render", "PAGE", "--png", "OUT", "--size", "0x480"}, "--size wants"},
        BadCall{
            "UnknownOption", {"render", "PAGE", "--png", "OUT", "--fast"}, "unexpected argument"},
        BadCall{
            "MissingFile", {"render", "/nonexistent/page.cept", "--png", "OUT"}, "does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace domora::cli
