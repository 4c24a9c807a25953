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
    State(TelesoftwareHost& h, const std::filesystem::path& directory, ReceptionLimits l)
        : host(h), file(directory), limits(l) {}

    TelesoftwareHost& host;
    ReceptionFile file;
    ReceptionLimits limits;
    int files = 0;            // headers taken in this session
    std::uint64_t bytes = 0;  // data bytes taken in this session
    FileHeader header;
    bool headerJustRead = false;
    bool blockCut = false; // a data block lost bytes: the file cannot be complete

    void startFile(FileHeader h);
    void showReceiving();
    void moreHeader(std::span<const std::uint8_t> block);
    void append(std::span<const std::uint8_t> data);
    void refuse(std::string_view status) {
        file.discard();
        host.telesoftwareStatus(status, true);
    }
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
    if (files >= limits.files || (header.size && *header.size > limits.bytes - bytes)) {
        host.telesoftwareStatus(kLimitStatus, true);
        return;
    }
    ++files;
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

// What comes beyond the header's size, or beyond what the session takes, ends the file here
// rather than growing it.
void TelesoftwareReceiver::State::append(std::span<const std::uint8_t> data) {
    if (header.size && file.size() + data.size() > *header.size) {
        refuse(kWrongSizeStatus);
        return;
    }
    if (data.size() > limits.bytes - bytes) {
        refuse(kLimitStatus);
        return;
    }
    bytes += data.size();
    file.append(data);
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
                                           TelesoftwareHost& host, ReceptionLimits limits)
    : state_(std::make_unique<State>(host, directory, limits)) {}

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
