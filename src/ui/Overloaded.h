#pragma once

namespace ost {

// A visitor made of one lambda per alternative: std::visit(Overloaded{[](const Label&) {...}, ...}, v).
// A kind without its lambda does not compile, which is the point: every per-kind function names every
// kind, so a new kind cannot silently fall through.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace ost
