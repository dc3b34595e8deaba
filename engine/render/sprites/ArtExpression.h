#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Evaluates the small arithmetic of sprite descriptions: numbers, variables,
/// + - * / %, comparisons, && || !, parentheses, and min(a,b), max(a,b),
/// rnd(k) (a repeatable pseudo-random value in [0,1) for the k-th draw).
/// Returns nothing for malformed text or an unknown variable.
class ArtExpression {
public:
    using Lookup = std::function<std::optional<double>(std::string_view)>;
    using Random = std::function<double(double)>;
    static std::optional<double> Evaluate(std::string_view text, const Lookup& vars, const Random& rnd = {});
};

}  // namespace engine
