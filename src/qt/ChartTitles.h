#pragma once

namespace delkamo {

// The titles of the two charts of a run's exports. They live apart from ExportChart,
// whose title is a QString, since the program's own files, built without Qt, name them.
inline constexpr const char* ProposedChartTitle = "ONERILEN SINIRLARLA NOT DAGILIMI";
inline constexpr const char* AcceptedChartTitle = "KABUL EDILEN SINIRLARLA NOT DAGILIMI";

}  // namespace delkamo
