#pragma once

#include <QString>

namespace kv::family {

// A person's name as the database stores it ("Smith, John Henry") and as pages show it.

// The display form of a stored name: "Smith, John Henry" gives "John Henry Smith"; a
// half-sibling mark ("[half-f]", "[half-m]") moves behind the surname; a name without a
// comma stays as it is (with the mark after a blank).
QString DoNameFlip(const QString& name);

// "John Henry Smith" to the stored form "Smith, John Henry"; one word is returned as is.
QString DoNameUnFlip(const QString& name);

}  // namespace kv::family
