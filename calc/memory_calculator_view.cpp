/*
 * Stands in for a calculator window by keeping its inputs and outputs in memory. Input texts are
 * overwritten in place, while captions, records, messages and geometry are appended to lists that
 * the caller reads back after a run.
 */
#include "memory_calculator_view.h"

namespace ledbuck {

MemoryCalculatorView::MemoryCalculatorView(std::array<std::string, 4> texts)
    : texts_(std::move(texts))
{
}

void MemoryCalculatorView::SetInputText(InputBox box, std::string text)
{
    texts_[static_cast<std::size_t>(box)] = std::move(text);
}

// The view points into the stored string, so SetInputText on the same box invalidates it.
std::string_view MemoryCalculatorView::InputText(InputBox box) const
{
    return texts_[static_cast<std::size_t>(box)];
}

void MemoryCalculatorView::SetLabelCaption(ResultLabel label, const ShownLine& caption)
{
    captionWrites_.emplace_back(label, std::string(caption.text));
}

void MemoryCalculatorView::AppendRecordLine(const ShownLine& line) { records_.emplace_back(line.text); }

std::int64_t MemoryCalculatorView::RecordLineCount() const
{
    return static_cast<std::int64_t>(records_.size());
}

void MemoryCalculatorView::SetRecordTopIndex(std::int64_t index) { topIndex_ = index; }
void MemoryCalculatorView::SetOuterHeight(int twips) { geometryWrites_.emplace_back("Height", twips); }
void MemoryCalculatorView::SetOuterWidth(int twips) { geometryWrites_.emplace_back("Width", twips); }
void MemoryCalculatorView::SetOuterTop(int twips) { geometryWrites_.emplace_back("Top", twips); }
void MemoryCalculatorView::SetOuterLeft(int twips) { geometryWrites_.emplace_back("Left", twips); }
void MemoryCalculatorView::ShowMessage(const std::string& text) { messages_.push_back(text); }

// Drops the top index along with the lines it refers to. Captions, messages and geometry writes
// are kept.
void MemoryCalculatorView::ClearRecords()
{
    records_.clear();
    topIndex_.reset();
}

} // namespace ledbuck
