/*
 * Translates each unit conversion policy to its one-character settings code and back.
 */
#include "core/codes.h"

namespace tandrel {

char ConversionPolicyCode(ConversionPolicy policy) {
    switch (policy) {
        case ConversionPolicy::Always:
            return 'C';
        case ConversionPolicy::Never:
            return 'I';
        case ConversionPolicy::Confirm:
            break;
    }
    // Confirm, and any value outside the three enumerators, ends up here and is written as 'A'.
    return 'A';
}

std::optional<ConversionPolicy> ConversionPolicyFromCode(char code) {
    switch (code) {
        case 'A':
            return ConversionPolicy::Confirm;
        case 'C':
            return ConversionPolicy::Always;
        case 'I':
            return ConversionPolicy::Never;
        // The match is exact, so a lower-case letter is an unknown code.
        default:
            return std::nullopt;
    }
}

}  // namespace tandrel
