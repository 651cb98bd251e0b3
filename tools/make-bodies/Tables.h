#pragma once

#include "tools/make-bodies/Cook.h"

#include <span>
#include <string>

namespace bodies {

std::string frameText(std::span<const std::uint8_t> cells);
std::string strikeText(const engine::BodyModel& body);

/// The source files that define `engine::kBuiltIns` and `engine::kPacked`, from all rows in order.
std::string framesSource(std::span<const Cooked> rows);
std::string bodiesSource(std::span<const Cooked> rows);

} // namespace bodies
