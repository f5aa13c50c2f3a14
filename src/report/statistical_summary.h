// The end of the report: closure statistics for all shots, over-limit counts, the control legend.
#pragma once

namespace tandrel {

struct Session;
class Prompts;

// May warn (through `prompts`) that statistics need at least two multiple-shot points; the report
// is completed either way.
void AppendStatisticalSummary(Session& session, Prompts& prompts);

}  // namespace tandrel
