#pragma once

#include <map>
#include <string>
#include <vector>

namespace trinka::bench {

using Figures = std::map<std::string, double>;

/// The key=value pairs of a probe's output; words that are not a pair with a number are skipped.
Figures ParseFigures(const std::string& text);

/// The median of `values`, the mean of the middle two for an even count; NaN when empty.
double Median(std::vector<double> values);

/// Collects one figure per run under a name, for the medians at the end.
class Samples {
  public:
    void Add(const std::string& name, double value) { m_values[name].push_back(value); }
    double MedianOf(const std::string& name) const;
    double MinOf(const std::string& name) const;

  private:
    std::map<std::string, std::vector<double>> m_values;
};

} // namespace trinka::bench
