// Real Btx pages of the early 1990s. Their content belongs to its publishers, so they are
// not part of the project: the tests read them from the shared folder when it is there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "cept_script.h"
#include "zentel/screen_text.h"

namespace zentel {
namespace {

using testing::Terminal;
namespace fs = std::filesystem;

const fs::path kPages = fs::path(DOMORA_SHARED_DIR) / "cept-pages";

#define SKIP_WITHOUT_PAGES()                                                                       \
    if (!fs::is_directory(kPages))                                                                 \
    GTEST_SKIP() << "the real pages are not here (" << kPages.string()                             \
                 << "); they are test data of their publishers and not part of the project"

std::vector<std::uint8_t> readPage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> allPages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(kPages))
        if (entry.path().extension() == ".cept")
            pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::string rowText(const Presentation& p, int row) {
    return stringFromScreenFilter(p.screen, p.drcs, 1, row, kColumns, 0x232E);
}

void expectColumn1Explicit(const ScreenModel& screen) {
    for (int row = 1; row <= kRows; ++row)
        for (int b = 0; b <= static_cast<int>(CellByte::Conceal); ++b)
            EXPECT_TRUE(screen.holdsExplicit(static_cast<CellByte>(b), 1, row))
                << "byte " << b << " of row " << row;
}

TEST(RealPages, EveryPageDecodesTheSameWholeOrByteByByte) {
    SKIP_WITHOUT_PAGES();
    const auto pages = allPages();
    ASSERT_GE(pages.size(), 50u);
    for (const fs::path& path : pages) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<std::uint8_t> bytes = readPage(path);
        ASSERT_FALSE(bytes.empty());
        Terminal whole;
        whole.push(bytes);
        EXPECT_EQ(whole.page->readIndex(), whole.page->committedEnd());
        expectColumn1Explicit(whole.p->screen);
        for (int row = 1; row <= kRows; ++row) {
            const auto cells = whole.p->screen.effectiveRow(row);
            for (int column = 1; column <= kColumns; ++column)
                ASSERT_EQ(cells[column - 1], whole.p->screen.effectiveCell(column, row))
                    << column << "," << row;
        }
        Terminal bytewise;
        bytewise.pushBytewise(bytes);
        EXPECT_TRUE(*whole.p == *bytewise.p);
    }
}

struct RowCase {
    const char* file;
    int row;
    std::string text; // Windows-1252, 40 characters
};

class RealPageRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(RealPageRow, ShowsTheText) {
    SKIP_WITHOUT_PAGES();
    Terminal t;
    t.push(readPage(kPages / GetParam().file));
    EXPECT_EQ(rowText(*t.p, GetParam().row), GetParam().text);
}

// clang-format off
const RowCase kRowCases[] = {
    {"amiga1989__1188a.cept", 1, "Postreklame                      0,00 DM"},
    {"amiga1989__1188a.cept", 17, "\xDC" "ber die Teleauskunft in Btx k\xF6" "nnen alle"},
    {"amiga1989__1188a.cept", 24, "                                   1188a"},
    {"amiga1989__2009611213a.cept", 10, "Bei Anwahl eines Btx-Angebotes innerhalb"},
    {"macbtx1994__part_110.cept", 1, "Gesamt\xFC" "bersicht Datex-J              *0#"},
    {"macbtx1994__part_110.cept", 23, "Hilfe mit *1#             Btx beenden 99"},
    {"macbtx1994__part_067.cept", 23, "Bitte Abfahrtszeit oder # eingeben!     "},
    {"pconline1993__13TSW.cept", 6, "Dateiname:        TOSMAN.TOS            "},
    {"pconline1993__13TSW.cept", 8, "Ladezeit ca.:     17 Minuten (2400 Baud)"},
    {"btxtest1995__page_085.cept", 16, "\"Nur-64er-L\xF6" "sung\".                      "},
    {"macbtx1994__part_092.cept", 19, "#....G\xFC" "nstige Auslands\xFC" "berweisungen ?  ."},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    RealPages, RealPageRow, ::testing::ValuesIn(kRowCases), [](const auto& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.')) + "_row" + std::to_string(info.param.row);
        std::erase_if(name, [](char c) { return !std::isalnum(c) && c != '_'; });
        return name;
    });

TEST(RealPages, ThePageNumberIsALink) {
    SKIP_WITHOUT_PAGES();
    Terminal t;
    t.push(readPage(kPages / "macbtx1994__part_110.cept"));
    EXPECT_EQ(stringAt(t.p->screen, 12, 23), "\x13"
                                             "1\x1c");
    EXPECT_EQ(stringAt(t.p->screen, 39, 23), "99");
    EXPECT_EQ(stringAt(t.p->screen, 5, 23), "");
}

struct RecordingSink : TransparentDataSink {
    std::vector<std::vector<std::uint8_t>> blocks;
    void transparentBlock(std::span<const std::uint8_t> block) override {
        blocks.emplace_back(block.begin(), block.end());
    }
};

TEST(RealPages, TelesoftwareBlocksComeOutDecoded) {
    SKIP_WITHOUT_PAGES();
    Terminal t;
    RecordingSink sink;
    t.decoder.setTransparentDataSink(&sink);
    t.push(readPage(kPages / "macbtx1994__part_043_telesoftware.cept"));
    ASSERT_EQ(sink.blocks.size(), 15u);
    EXPECT_EQ(sink.blocks[0],
              (std::vector<std::uint8_t>{'#', 0x06, '1', 'E', 0x03, '!', 'T', '1'}));
    const std::string header(sink.blocks[1].begin(), sink.blocks[1].end());
    EXPECT_EQ(header.substr(0, 16), "c\x23"
                                    "1e\x0b"
                                    "CRABS10.CPT");
    EXPECT_NE(header.find("940410171100"), std::string::npos);
    std::size_t data = 0;
    for (int i = 3; i <= 13; ++i) {
        ASSERT_GE(sink.blocks[i].size(), 3u);
        EXPECT_EQ(sink.blocks[i][0], 'E');
        data += sink.blocks[i].size() - 3;
    }
    EXPECT_EQ(data, 6912u);
    EXPECT_EQ(sink.blocks[14], (std::vector<std::uint8_t>{'G', 0x05, '1', 'O', 0x02, ' ', '1'}));
}

} // namespace
} // namespace zentel
