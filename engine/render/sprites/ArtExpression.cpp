/*
 * Parses and evaluates an expression in a single pass, without building a tree. Run starts at the
 * loosest operator and each level calls the next tighter one: Or, And, Compare, Sum, Product,
 * Unary, Primary. Errors set failed_ and parsing goes on with some number, so the value means
 * nothing until Run has checked the flag and that the whole text was used up.
 */
#include "engine/render/sprites/ArtExpression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

class Parser {
public:
    Parser(std::string_view s, const ArtExpression::Lookup& vars, const ArtExpression::Random& rnd)
        : s_(s), vars_(vars), rnd_(rnd) {}

    std::optional<double> Run() {
        double v = Or();
        Skip();
        if (failed_ || pos_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool Eat(std::string_view tok) {
        Skip();
        if (s_.substr(pos_, tok.size()) == tok) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }
    double Or() {
        double v = And();
        while (Eat("||")) {
            // The right side is read even when the left already decides, because reading is also
            // what moves pos_ on. An unknown variable there fails the whole expression.
            double r = And();
            v = (v != 0 || r != 0) ? 1 : 0;
        }
        return v;
    }
    double And() {
        double v = Compare();
        while (Eat("&&")) {
            double r = Compare();
            v = (v != 0 && r != 0) ? 1 : 0;
        }
        return v;
    }
    double Compare() {
        double v = Sum();
        for (;;) {
            // The two-character signs come first: "<" tried earlier would take half of "<=" and
            // leave a stray "=". Chains run left to right, so 3 > 2 > 1 is 1 > 1, which gives 0.
            if (Eat("<=")) v = v <= Sum();
            else if (Eat(">=")) v = v >= Sum();
            else if (Eat("==")) v = v == Sum();
            else if (Eat("!=")) v = v != Sum();
            else if (Eat("<")) v = v < Sum();
            else if (Eat(">")) v = v > Sum();
            else return v;
        }
    }
    double Sum() {
        double v = Product();
        for (;;) {
            if (Eat("+")) v += Product();
            else if (Eat("-")) v -= Product();
            else return v;
        }
    }
    double Product() {
        double v = Unary();
        for (;;) {
            if (Eat("*")) v *= Unary();
            else if (Eat("/")) {
                double d = Unary();
                // Division by zero gives 0 instead of infinity, and the remainder below does the
                // same.
                v = d != 0 ? v / d : 0;
            } else if (Eat("%")) {
                double d = Unary();
                v = d != 0 ? std::fmod(v, d) : 0;
            } else return v;
        }
    }
    double Unary() {
        if (Eat("-")) return -Unary();
        if (Eat("!")) return Unary() == 0 ? 1 : 0;
        return Primary();
    }
    double Primary() {
        Skip();
        if (Eat("(")) {
            double v = Or();
            if (!Eat(")")) failed_ = true;
            return v;
        }
        if (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) {
            std::string num;
            while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
                num += s_[pos_++];
            char* end = nullptr;
            double v = std::strtod(num.c_str(), &end);
            // "1.2.3" is gathered whole; strtod stops at the second point, so the leftover marks
            // it as malformed.
            if (!end || *end) failed_ = true;
            return v;
        }
        std::string id;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) id += s_[pos_++];
        if (id.empty()) {
            failed_ = true;
            return 0;
        }
        // A name followed by a parenthesis is a function, never a variable. A wrong number of
        // arguments matches no case below and fails.
        if (Eat("(")) {
            double a = Or(), b = 0;
            bool two = Eat(",");
            if (two) b = Or();
            if (!Eat(")")) failed_ = true;
            if (id == "min" && two) return std::min(a, b);
            if (id == "max" && two) return std::max(a, b);
            if (id == "rnd" && !two) return rnd_ ? rnd_(a) : 0.5;
            if (id == "floor" && !two) return std::floor(a);
            if (id == "sin" && !two) return std::sin(a * 3.14159265358979 / 180);
            if (id == "cos" && !two) return std::cos(a * 3.14159265358979 / 180);
            failed_ = true;
            return 0;
        }
        auto v = vars_ ? vars_(id) : std::nullopt;
        if (!v) failed_ = true;
        return v.value_or(0);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    // Held by reference, so both functions must outlive the parser; Evaluate uses it up within one
    // statement.
    const ArtExpression::Lookup& vars_;
    const ArtExpression::Random& rnd_;
    bool failed_ = false;
};

}  // namespace

std::optional<double> ArtExpression::Evaluate(std::string_view text, const Lookup& vars, const Random& rnd) {
    return Parser(text, vars, rnd).Run();
}

}  // namespace engine
