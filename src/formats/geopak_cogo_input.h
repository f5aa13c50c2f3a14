// Geopak COGO input: one "STO POI" command a point, N/E or X/Y order, closed by "$ END".
#pragma once

#include <string>

namespace tandrel {

struct ExportContext;

std::string WriteGeopakInputNE(const ExportContext& out);
std::string WriteGeopakInputXY(const ExportContext& out);

}  // namespace tandrel
