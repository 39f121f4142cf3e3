#pragma once

#include "calculator_view.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ledbuck {

// A calculator window held in memory: fixed input texts, and everything a
// run writes kept in the order it was written. Serves the command-line front
// end and the tests.
class MemoryCalculatorView : public CalculatorView {
public:
    explicit MemoryCalculatorView(std::array<std::string, 4> texts = {});

    void SetInputText(InputBox box, std::string text);

    std::string_view InputText(InputBox box) const override;
    void SetLabelCaption(ResultLabel label, const ShownLine& caption) override;
    void AppendRecordLine(const ShownLine& line) override;
    std::int64_t RecordLineCount() const override;
    void SetRecordTopIndex(std::int64_t index) override;
    void SetOuterHeight(int twips) override;
    void SetOuterWidth(int twips) override;
    void SetOuterTop(int twips) override;
    void SetOuterLeft(int twips) override;
    void ShowMessage(const std::string& text) override;

    void ClearRecords();

    // Captions in writing order; a label written twice appears twice.
    const std::vector<std::pair<ResultLabel, std::string>>& captionWrites() const { return captionWrites_; }
    const std::vector<std::string>& records() const { return records_; }
    const std::vector<std::string>& messages() const { return messages_; }
    std::optional<std::int64_t> topIndex() const { return topIndex_; }
    // "Height", "Width", "Top", "Left" with their twips, in call order.
    const std::vector<std::pair<std::string, int>>& geometryWrites() const { return geometryWrites_; }

private:
    std::array<std::string, 4> texts_;
    std::vector<std::pair<ResultLabel, std::string>> captionWrites_;
    std::vector<std::string> records_;
    std::vector<std::string> messages_;
    std::optional<std::int64_t> topIndex_;
    std::vector<std::pair<std::string, int>> geometryWrites_;
};

} // namespace ledbuck
