#include "jsonl_runner.h"

#include "memory_calculator_view.h"
#include "run_calculation.h"

#include <nlohmann/json.hpp>

#include <array>

namespace ledbuck {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& j)
{
    // Captions and messages are valid UTF-8; replace guards anything else.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ErrorLine(std::string_view reason)
{
    Json j;
    j["error"] = reason;
    return Dump(j);
}

} // namespace

std::string RunJsonLine(std::string_view line, const ProductWindow& defaultWindow, Clock& clock)
{
    const Json request = Json::parse(line.begin(), line.end(), nullptr, false);
    if (request.is_discarded())
        return ErrorLine("line is not valid JSON");
    if (!request.is_object())
        return ErrorLine("line is not a JSON object");

    const ProductWindow* window = &defaultWindow;
    if (const auto p = request.find("product"); p != request.end()) {
        if (!p->is_string())
            return ErrorLine("\"product\" is not a string");
        window = FindProductWindow(p->get_ref<const std::string&>());
        if (!window)
            return ErrorLine("unknown product; expected \"RQ4860\" or \"RQ4870/RQ4871\"");
    }

    const auto t = request.find("texts");
    if (t == request.end() || !t->is_array() || t->size() < 3 || t->size() > 4)
        return ErrorLine("\"texts\" must be an array of 3 or 4 strings");
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < t->size(); ++i) {
        if (!(*t)[i].is_string())
            return ErrorLine("\"texts\" must be an array of 3 or 4 strings");
        texts[i] = (*t)[i].get<std::string>();
    }

    MemoryCalculatorView view(std::move(texts));
    DesignVariables dv;
    const RunReport report = RunCalculation(view, clock, dv, *window);

    Json result;
    const bool completed = report.end == RunEnd::Completed;
    const bool ruled = report.end == RunEnd::RuleMessage;
    result["outcome"] = completed || ruled ? OutcomeName(report.outcome) : OutcomeName(DesignOutcome::Failed);
    result["message"] = ruled ? Json(view.messages().front()) : Json(nullptr);
    if (completed || report.end == RunEnd::DisplayFailed) {
        Json labels = Json::object();
        for (const auto& [label, caption] : view.captionWrites())
            labels[std::string(ResultLabelName(label))] = caption;
        result["labels"] = std::move(labels);
    } else {
        result["labels"] = nullptr;
    }
    result["records"] = completed ? Json(view.records()) : Json(nullptr);
    if (!completed && !ruled)
        result["error"] = DescribeRunFailure(report);
    return Dump(result);
}

void RunJsonLines(std::istream& in, std::ostream& out, const ProductWindow& defaultWindow,
                  Clock& clock)
{
    std::string line;
    while (std::getline(in, line)) {
        out << RunJsonLine(line, defaultWindow, clock) << '\n';
        out.flush();
    }
}

} // namespace ledbuck
