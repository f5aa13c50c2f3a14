/*
 * Holds a fixed table of the option controls and their menu items. Each entry names the option,
 * and the word for options with several choices. It gives the control's object name, caption and
 * tip, and the menu item's name and caption. Text boxes give only a control name. BindingOf finds
 * an entry by option and word and aborts when none matches. The table is built once on first use
 * and returned by reference, so references into it stay valid for the program's life.
 */
#include "ui/option_controls.h"

#include <cstdlib>
#include <string_view>

namespace tandrel::ui {

namespace {

// Shared by the modify-decimals and export-decimals boxes.
constexpr const char* kDecimalsTip =
    "Set the number of decimal places for the report and exported files.  1 to 4.";
// Shared by the maximum-split and limits-check boxes.
constexpr const char* kLimitsTip = "Check mean variations against specified limits.";

}  // namespace

// A function-local static, so C++ builds it once, on the first call, even with several threads
// calling. Options with several choices have one entry per word; flags and text boxes have a null
// word.
const std::vector<OptionControl>& OptionControls() {
    static const std::vector<OptionControl> controls = {
        {Opt::DoCtlPts,
         "field",
         {"btnDblStb", "Field Shots Only",
          "The statistical analysis will reflect variations from the mean for each "
          "point.",
          "mnuDblStb", "Use &Field Points Only"}},
        {Opt::DoCtlPts,
         "control",
         {"btnIncCtl", "Field Shots Vs. Control Points",
          "The statistical analysis will reflect variations from control for each "
          "point.",
          "mnuIncCtl", "Include &Control Points"}},
        {Opt::DefUnits,
         "english",
         {"btnEngU", "English  or", nullptr, "mnuEngU", "Use &English Units"}},
        {Opt::DefUnits,
         "metric",
         {"btnMetU", "Metric Units", nullptr, "mnuMetU", "Use &Metric Units"}},
        {Opt::SortByPN,
         nullptr,
         {"chkDoSort", "Sort All Reports and Exported Files by Point Number",
          "If unchecked, arrange points in the order first read.", "mnuDoSort",
          "&Sort by Point Number"}},
        {Opt::UnitConv,
         "ask",
         {"btnConfirm", "Ask before converting coordinates", nullptr, "mnuConfirm",
          "As&k Before Converting"}},
        {Opt::UnitConv,
         "always",
         {"btnConvert", "Convert all coordinates in the file to English Units", nullptr,
          "mnuConvert", "&Always Convert Units"}},
        {Opt::UnitConv,
         "never",
         {"btnIgnore", "Never convert coordinates", nullptr, "mnuIgnore", "&Never Convert Units"}},
        {Opt::ReportFormat,
         "detailed",
         {"btnRptFmtD", "Detailed Standard Report", "Show all coordinates and closures.", "mnuRptD",
          "Set &Detailed Standard Format"}},
        {Opt::ReportFormat,
         "brief",
         {"btnRptFmtB", "Brief Standard Report", "Show closure information only.", "mnuRptB",
          "Set &Brief Standard Format"}},
        {Opt::ReportFormat,
         "photo-detailed",
         {"btnRptFmtPhoD", "Detailed Photo Report", "Show all coordinates and closures.",
          "mnuRptPhoD", "Set Detailed &Photo Format"}},
        {Opt::ReportFormat,
         "photo-brief",
         {"btnRptFmtPhoB", "Brief Photo Report", "Show closure information only.", "mnuRptPhoB",
          "Set Brief P&hoto Format"}},
        {Opt::IncStats,
         nullptr,
         {"chkIncSD", "Include Overall Statistical Analysis",
          "Show statistical analysis for all points in this session.", "mnuIncSD",
          "Include &Statistical Analysis"}},
        {Opt::IncPStat,
         nullptr,
         {"chkIncPtSD", "And Point Statistics", "Show a statistical analysis for each point.",
          "mnuIncPtSD", "Include Point S&tatistics"}},
        {Opt::RptMaxSp,
         nullptr,
         {"chkRptMax", "Report Maximum Splits and Use Max Split For Limits Checks", kLimitsTip,
          "mnuRptMax", "Report &Maximum Splits"}},
        {Opt::IncLimit,
         nullptr,
         {"chkIncLim", "Include Limits Check", kLimitsTip, "mnuIncLC", "Include &Limits Check"}},
        {Opt::HorLimit, nullptr, {"txtHLim"}},
        {Opt::VerLimit, nullptr, {"txtVLim"}},
        {Opt::ModifyDP, nullptr, {"chkModDec", "Modify Default Decimal Places:", kDecimalsTip}},
        {Opt::HDecimal, nullptr, {"txtHDec"}},
        {Opt::VDecimal, nullptr, {"txtVDec"}},
        {Opt::ExpDecPl,
         nullptr,
         {"chkModDecX", "Set Fixed Decimal Places For Exported Coordinates", kDecimalsTip,
          "mnuSetDecPl", "Set Coordinate &Decimal Places"}},
        {Opt::XDecimal, nullptr, {"txtExpDec"}},
        {Opt::ExcStubZ,
         nullptr,
         {"chkExcStubZ", "Exclude Single-Stub Elevations From Exported Files",
          "If checked, elevations of single-stub points will not be exported.", "mnuExcStubZ",
          "Exclude &Single-Stub Elevations"}},
        {Opt::ExcOverZ,
         nullptr,
         {"chkExcBadZ", "Exclude Meaned Elevations With Splits Over Vertical Limit",
          "If checked, elevations that exceed the vertical limit will not be exported.",
          "mnuExcBadZ", "Exclude &Over-Limit Elevations"}},
    };
    return controls;
}

// A null word matches only entries without a word, and a given word matches only an entry with an
// equal word. For example, (DefUnits, "metric") gives the btnMetU binding, and (SortByPN, null)
// gives chkDoSort. The first match in table order is returned.
const WindowBinding& BindingOf(Opt option, const char* word) {
    for (const OptionControl& c : OptionControls())
        if (c.option == option && (word ? c.word && std::string_view(c.word) == word : !c.word))
            return c.window;
    // No return follows a failed search, so every caller gets a real binding or the program stops.
    std::abort();  // a control the window itself names wrongly
}

}  // namespace tandrel::ui
