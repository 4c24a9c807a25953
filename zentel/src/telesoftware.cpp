#include "zentel/telesoftware.h"

#include <system_error>

#include "reception_file.h"
#include "telesoftware_header.h"

namespace zentel {

std::filesystem::path setUpReceptionDirectory(const std::filesystem::path& installDir) {
    std::filesystem::path directory = installDir / kReceptionFolder;
    std::error_code ignored;
    std::filesystem::create_directory(directory, ignored);
    return directory;
}

struct TelesoftwareReceiver::State {
    State(TelesoftwareHost& h, const std::filesystem::path& directory) : host(h), file(directory) {}

    TelesoftwareHost& host;
    ReceptionFile file;
    FileHeader header;
    bool headerJustRead = false;
    bool blockCut = false; // a data block lost bytes: the file cannot be complete

    void startFile(FileHeader h);
    void showReceiving();
    void moreHeader(std::span<const std::uint8_t> block);
    void append(std::span<const std::uint8_t> bytes) { file.append(bytes); }
    void endFile();
};

void TelesoftwareReceiver::State::showReceiving() {
    host.telesoftwareStatus(std::string(kReceivingStatus) + shownName(header.name) + "\"", true);
}

// A new header starts a new temporary file; a previous one without its end block is dropped.
void TelesoftwareReceiver::State::startFile(FileHeader h) {
    if (file.open()) {
        file.discard();
        host.telesoftwareStatus(kCutOffStatus, true);
    }
    header = std::move(h);
    blockCut = false;
    if (!file.create()) {
        host.telesoftwareStatus(kNotSavedStatus, true);
        return;
    }
    headerJustRead = true;
    showReceiving();
}

// Centres send the "c" group (name, date, size) also as a block of its own right after the
// header block; read it as if it had stood in the header.
void TelesoftwareReceiver::State::moreHeader(std::span<const std::uint8_t> block) {
    readHeaderGroup(block, 0, header);
    showReceiving();
}

void TelesoftwareReceiver::State::endFile() {
    const std::optional<std::string> name = receivableName(header.name);
    if (!name) {
        file.discard();
        host.telesoftwareStatus(kBadNameStatus, true);
        return;
    }
    if (blockCut || (header.size && *header.size != file.size())) {
        file.discard();
        host.telesoftwareStatus(kWrongSizeStatus, true);
        return;
    }
    const std::optional<std::time_t> modified =
        header.date ? dosFileTime(*header.date) : std::nullopt;
    const std::optional<ReceivedFile> received = file.finish(*name, modified, host.centre());
    if (!received) {
        host.telesoftwareStatus(kNotSavedStatus, true);
        return;
    }
    host.telesoftwareStatus(kOnlineStatus, false);
    host.fileReceived(*received);
}

TelesoftwareReceiver::TelesoftwareReceiver(const std::filesystem::path& directory,
                                           TelesoftwareHost& host)
    : state_(std::make_unique<State>(host, directory)) {}

TelesoftwareReceiver::~TelesoftwareReceiver() = default;

bool TelesoftwareReceiver::receiving() const {
    return state_->file.open();
}

void TelesoftwareReceiver::abandon() {
    if (!state_->file.open())
        return;
    state_->file.discard();
    // Not held: a hang-up or a dial that follows shows its own statuses.
    state_->host.telesoftwareStatus(kCutOffStatus, false);
}

void TelesoftwareReceiver::cutBlock(std::span<const std::uint8_t> start) {
    state_->headerJustRead = false;
    if (state_->file.open() && !start.empty() && (start[0] == 'C' || start[0] == 'E'))
        state_->blockCut = true;
}

void TelesoftwareReceiver::transparentBlock(std::span<const std::uint8_t> block) {
    State& s = *state_;
    const bool afterHeader = s.headerJustRead;
    s.headerJustRead = false;
    if (block.empty())
        return;
    const std::size_t n = block.size();
    switch (block[0]) {
    case '#':
        if (std::optional<FileHeader> header = readFileHeader(block))
            s.startFile(std::move(*header));
        break;
    case 'c':
        if (afterHeader && s.file.open())
            s.moreHeader(block);
        break;
    case 'C':
        if (s.file.open() && n >= 7 && block[1] == 0x05 && block[2] == '1' && block[3] == 'O' &&
            block[6] == '1')
            s.append(block.subspan(7));
        break;
    case 'E':
        if (s.file.open() && n >= 3 && block[1] == 0x01 && block[2] == '1')
            s.append(block.subspan(3));
        break;
    case 'G':
        if (s.file.open())
            s.endFile();
        break;
    default:
        break;
    }
}

} // namespace zentel
