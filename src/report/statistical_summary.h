// The end of the report: closure statistics for all shots, over-limit counts, the control legend.
#pragma once

namespace tandrel {

struct Session;
class Prompts;
class ReportPages;

// May warn (through `prompts`) that statistics need at least two multiple-shot points; the report
// is completed either way.
void AppendStatisticalSummary(const Session& session, ReportPages& pages, Prompts& prompts);

}  // namespace tandrel
