#pragma once

#include "run_calculation.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A front end held in memory for the tests: fixed input texts, and what it
// shows of each run's result in the order a window shows it: the message,
// the captions, the record lines (kept over the runs until cleared), the
// first line in view, and how often the window was enlarged.
class RunLog {
public:
    explicit RunLog(std::array<std::string, 4> texts = {}) : texts_(std::move(texts)) {}

    void SetInputText(ledbuck::InputBox box, std::string text) { texts_[static_cast<std::size_t>(box)] = std::move(text); }

    ledbuck::RunResult Run(ledbuck::Clock& clock, ledbuck::DesignVariables& dv, const ledbuck::ProductWindow& window)
    {
        ledbuck::RunResult r = ledbuck::RunCalculation(window, {texts_[0], texts_[1], texts_[2], texts_[3]}, clock, dv);
        if (r.end == ledbuck::RunEnd::RuleMessage)
            messages_.emplace_back(r.message);
        for (std::size_t i = 0; i < r.writtenCaptions().size(); ++i)
            captionWrites_.emplace_back(static_cast<ledbuck::ResultLabel>(i), std::string(r.captions[i].text()));
        if (r.recorded)
            for (const ledbuck::ShownText& line : r.record)
                records_.emplace_back(line.text());
        if (r.enlargesWindow)
            ++enlargements_;
        if (r.recorded)
            topIndex_ = static_cast<std::int64_t>(records_.size()) - 1;
        return r;
    }

    void ClearRecords()
    {
        records_.clear();
        topIndex_.reset();
    }

    // Captions in writing order; a label written twice appears twice.
    const std::vector<std::pair<ledbuck::ResultLabel, std::string>>& captionWrites() const { return captionWrites_; }
    const std::vector<std::string>& records() const { return records_; }
    const std::vector<std::string>& messages() const { return messages_; }
    std::optional<std::int64_t> topIndex() const { return topIndex_; }
    int enlargements() const { return enlargements_; }

private:
    std::array<std::string, 4> texts_;
    std::vector<std::pair<ledbuck::ResultLabel, std::string>> captionWrites_;
    std::vector<std::string> records_;
    std::vector<std::string> messages_;
    std::optional<std::int64_t> topIndex_;
    int enlargements_ = 0;
};
