// Small codes shared by every layer: analysis mode, unit conversion policy, format keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandrel {

enum class AnalysisMode : uint8_t { FieldShotsOnly, FieldVsControl };

enum class ConversionPolicy : uint8_t { Confirm, Always, Never };

// The one-character form kept in the settings file: "A"sk, "C"onvert, "I"gnore.
char ConversionPolicyCode(ConversionPolicy policy);
std::optional<ConversionPolicy> ConversionPolicyFromCode(char code);

// Which format read a point: the key of its row in the format table ("comma", "sdms"); empty
// where no format did. Rows give static text, so a key outlives every store that holds it.
using FormatKey = std::string_view;

// Conversion factors between metres and US survey feet (3937/1200 and 1200/3937).
inline constexpr double kMetresToFeet = 3.2808333333333333;
inline constexpr double kFeetToMetres = 0.30480060960121924;

}  // namespace tandrel
