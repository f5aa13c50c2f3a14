// The end of the report: closure statistics for all shots, over-limit counts, the control legend.
#pragma once

namespace tandrel {

struct ComputationResults;
struct SessionOptions;
class Prompts;
class ReportPages;

// The totals come from the analysis (`results`); the options say which parts are included and how
// they are worded. May warn (through `prompts`) that statistics need at least two multiple-shot
// points; the report is completed either way.
void AppendStatisticalSummary(const ComputationResults& results, const SessionOptions& options,
                              ReportPages& pages, Prompts& prompts);

}  // namespace tandrel
