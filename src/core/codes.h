// Small codes shared by every layer: analysis mode, unit conversion policy, file formats.
#pragma once

#include <cstdint>
#include <optional>

namespace tandrel {

enum class AnalysisMode : uint8_t { FieldShotsOnly, FieldVsControl };

enum class ConversionPolicy : uint8_t { Confirm, Always, Never };

// The one-character form kept in the settings file: "A"sk, "C"onvert, "I"gnore.
char ConversionPolicyCode(ConversionPolicy policy);
std::optional<ConversionPolicy> ConversionPolicyFromCode(char code);

// Detected input format. Powers of two so that formats can be told apart in one byte.
enum class FileFormat : uint8_t {
    Unrecognized = 0,
    CommaDelimited = 1,
    GeopakDelimited = 2,
    GeopakPrintPoints = 8,
    SdmsPoints = 16,
    Brevane80Column = 32,
    DelimitedLayout = 64,  // the user's own layout, never detected
    CannotOpen = 128,
};

enum class ExportFormat : uint8_t {
    CommaDelimited = 1,
    GeopakDelimited = 2,
    GeopakInputNE = 4,
    GeopakInputXY = 8,
    SdmsPoints = 16,
    Brevane80Column = 32,
    DelimitedText = 64,  // in the point file layout in use
};

// Conversion factors between metres and US survey feet (3937/1200 and 1200/3937).
inline constexpr double kMetresToFeet = 3.2808333333333333;
inline constexpr double kFeetToMetres = 0.30480060960121924;

}  // namespace tandrel
