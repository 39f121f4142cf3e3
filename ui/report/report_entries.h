#pragma once

#include "platform/command_line.h"

#include <QList>

namespace ledbuck::ui {

class CalculatorWindow;
class DesignFiles;

// Export report… and Print… of a calculator window's schematic menu: the
// report (design_report.h) of the design its design files hold, with the
// inputs of its last completed calculation. Export asks for a PDF or HTML
// file (the filter chosen, or the suffix typed, decides) and writes it in
// one step; Print opens the system's print dialog. Neither acts under an
// open box; a failure is said in a box naming the file and why.
void AttachReportEntries(CalculatorWindow& window, DesignFiles& files);

// Makes each job's report in turn, a file that fails not stopping the
// others, each failure one line on standard error naming the file and why:
// 0 when every report was written, 1 otherwise.
int RunReportJobs(const QList<ReportJob>& jobs);

} // namespace ledbuck::ui
