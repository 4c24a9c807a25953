#pragma once
// Telesoftware: files that pages carry as transparent blocks. A header block opens the
// temporary file "tswtswts.wts" in the reception directory, data blocks append to it and the
// end block dates it and gives it the name the header announced.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "zentel/transparent_data.h"

namespace zentel {

inline constexpr std::string_view kReceptionFolder = "tsw";
inline constexpr std::string_view kReceptionTempFile = "tswtswts.wts";

// Statuses of the window title.
inline constexpr std::string_view kReceivingStatus = ": empfange Datei \"";
inline constexpr std::string_view kBadNameStatus = ": Dateiname ungültig, Datei verworfen";
inline constexpr std::string_view kNotSavedStatus = ": Datei konnte nicht gespeichert werden";
// The data did not come to the size the header announced (or a block was too long to keep).
inline constexpr std::string_view kWrongSizeStatus = ": Dateigröße falsch, Datei verworfen";
// The transfer ended (a new header, a hang-up, the end of the stream) before its end block.
inline constexpr std::string_view kCutOffStatus = ": Übertragung abgebrochen, Datei verworfen";
inline constexpr std::string_view kOnlineStatus = ": Online";
// A session takes this many files and bytes at most; beyond them transfers are refused.
inline constexpr std::string_view kLimitStatus = ": Zu viele Daten, Datei verworfen";

struct ReceptionLimits {
    int files = 100;
    std::uint64_t bytes = 64ull << 20;
};

struct ReceivedFile {
    std::string name; // UTF-8, one path component inside the reception directory
    std::uint64_t size = 0;
    std::time_t modified = 0; // the header's date, or the time of reception without one
};

class TelesoftwareHost {
public:
    virtual ~TelesoftwareHost() = default;
    // A status for the window title; while `hold` is set, the title keeps it (title lock).
    virtual void telesoftwareStatus(std::string_view status, bool hold) = 0;
    virtual void fileReceived(const ReceivedFile& /*file*/) {}
    // The centre the files come from, recorded with each (telesoftware_origin.h); empty: none
    // is recorded.
    virtual std::string centre() const { return {}; }
};

// Creates "tsw" below the installation directory (that it exists already is fine) and
// returns its path.
std::filesystem::path setUpReceptionDirectory(const std::filesystem::path& installDir);

class TelesoftwareReceiver final : public TransparentDataSink {
public:
    // Opens the reception directory once; the host is borrowed. A file is held to the size its
    // header announces while it comes in; the receiver (a session) takes at most `limits`.
    // A file still being received when the receiver ends is removed.
    TelesoftwareReceiver(const std::filesystem::path& directory, TelesoftwareHost& host,
                         ReceptionLimits limits = {});
    ~TelesoftwareReceiver() override;
    TelesoftwareReceiver(const TelesoftwareReceiver&) = delete;
    TelesoftwareReceiver& operator=(const TelesoftwareReceiver&) = delete;

    void transparentBlock(std::span<const std::uint8_t> block) override;
    void cutBlock(std::span<const std::uint8_t> start) override;
    // Whether a header opened a file that no end block has named yet.
    bool receiving() const;
    // The transfer ends here (hang-up, end of the stream): a file still being received is
    // dropped, with the status kCutOffStatus (not held).
    void abandon();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zentel
