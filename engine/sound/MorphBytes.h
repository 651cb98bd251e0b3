// The two sections of a stored sound that hold its Morph source.
#pragma once

#include "engine/bytes/ByteReader.h"
#include "engine/bytes/ByteWriter.h"
#include "engine/morph/Imprint.h"

namespace engine {

void writeImprint(ByteWriter& out, const Imprint& imprint);

/// The imprint without its body. It has no frames when the section is cut short or claims too many.
Imprint readImprint(ByteReader& in);

/// A built-in body is written as its number. `body` may be null.
void writeBody(ByteWriter& out, const BodyModel* body);

/// Never null: a body that is missing or out of range is derived from the imprint instead.
std::shared_ptr<const BodyModel> readBody(ByteReader& in, const Imprint& imprint);

} // namespace engine
