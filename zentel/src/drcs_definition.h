#pragma once
// DRCS definition, US 0x23: the header that sets the character format, and the pattern
// transfer that fills characters plane by plane.

#include <array>
#include <optional>

#include "byte_input.h"
#include "sequence_step.h"
#include "zentel/presentation.h"

namespace zentel {

class DrcsTransfer {
public:
    DrcsTransfer(const DrcsFormat& format, int firstByte);
    // Reads the next pattern byte (two for a 12-pixel row).
    Step step(ByteInput& in, Presentation& p);
    bool operator==(const DrcsTransfer&) const = default;

private:
    enum class Phase { SeekPlane, Rows, BetweenPlanes };

    void startPlane(std::uint8_t planeByte);
    // A plane byte right after another one: the pattern bytes fill both planes.
    void joinPlane(std::uint8_t planeByte);
    void setRow(std::uint16_t bits);
    // The plane is complete: the character is stored with it.
    void endPlane(Presentation& p);
    std::uint16_t allOnes() const;

    DrcsFormat format_;
    Phase phase_ = Phase::SeekPlane;
    int code_;
    int plane_ = 0;           // the highest plane of the group
    std::uint16_t group_ = 0; // bit n: plane n is filled by the pattern bytes
    bool groupOpen_ = false;  // no pattern byte since the plane byte
    int planeCount_ = 0;      // of the character so far
    int row_ = 0;
    std::uint16_t lastRow_ = 0;
    std::array<DrcsRows, kDrcsMaxPlanes> planes_{};
};

// The element US 0x23 ...; a pattern transfer continues in `transfer`.
Step drcsDefinition(ByteInput& in, Presentation& p, std::optional<DrcsTransfer>& transfer);

} // namespace zentel
