/*
 * Turns a probe's printed key=value words into numbers, and reduces the values collected under
 * each name over many runs to a median or a minimum.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace trinka::bench {

Figures ParseFigures(const std::string& text) {
    Figures figures;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        try {
            std::size_t used = 0;
            const std::string number = word.substr(equals + 1);
            const double value = std::stod(number, &used);
            // Only a fully numeric value counts: "3.5ms" converts to 3.5 but uses only 3 of its 5
            // characters, so it is dropped. A repeated key keeps its last value.
            if (used == number.size()) figures[word.substr(0, equals)] = value;
        } catch (const std::exception&) {
        }
    }
    return figures;
}

double Median(std::vector<double> values) {
    if (values.empty()) return std::nan("");
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // nth_element puts the upper middle at `middle` with nothing greater before it, so for an even
    // count the lower middle is the largest of the first half. For example, {4,1,3,2} gives 3 and
    // 2, for a median of 2.5.
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    const double upper = *middle;
    const double lower = *std::max_element(values.begin(), middle);
    return (lower + upper) / 2;
}

double Samples::MedianOf(const std::string& name) const {
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::nan("") : Median(found->second);
}

double Samples::MinOf(const std::string& name) const {
    const auto found = m_values.find(name);
    if (found == m_values.end() || found->second.empty()) return std::nan("");
    return *std::min_element(found->second.begin(), found->second.end());
}

} // namespace trinka::bench
