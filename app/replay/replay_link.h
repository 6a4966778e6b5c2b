// Replay links: a demo packed into an address that plays in anyone's
// browser, and in the game and its headless runner. The link is the
// demo's header, events and seal (link_payload.h), deflated, then in
// base64url after the format's name: "r1.<data>", carried in an address's
// fragment ("https://host/game/#r1.<data>"), which never reaches a server.
// A link is outside input: its length is bounded before it is decoded and
// what it unpacks to is bounded as it is inflated; the demo it holds is
// then read as any demo is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/replay/replay_check.h"

namespace pravonel {

// The format this game writes and reads; a later one would be read beside it.
inline constexpr std::string_view kLinkFormat = "r1";
// The most data a link may hold: far more than a long game needs, far less
// than would let a link cost a moment to read.
inline constexpr std::size_t kMaxLinkChars = 64u << 10;
// The most the data may unpack to.
inline constexpr std::size_t kMaxLinkBytes = 1u << 20;
// Where links point when the player has not said ([share] base): the
// browser build as `scripts/web.sh --serve` serves it.
inline constexpr std::string_view kDefaultShareBase = "http://127.0.0.1:8640/";

// Whether an address may lead links ([share] base): http://, https:// or
// file://, at most kMaxShareBaseChars, with no fragment of its own, no
// spaces and no control characters.
inline constexpr std::size_t kMaxShareBaseChars = 2048;
bool IsShareBase(std::string_view base);

// Whether a replay source is written as a link: an address whose fragment
// starts "#r<digits>.", or text that starts "r<digits>.". (A file of such
// a name is still a file: the callers look for the file first.)
bool LooksLikeLink(std::string_view source);

// The link's data, "r1.<data>", for a demo's text; nullopt with one line in
// `problem` when the text is no demo or the link would be too long.
// `name` names the demo in the problem.
std::optional<std::string> LinkOfDemoText(std::string_view text, const std::string& name,
                                          std::string& problem);
// The whole address: the base, then "#" and the data.
std::string LinkAddress(std::string_view base, std::string_view data);

// How messages name a link: "link r1.AbCdEfGh...".
std::string LinkName(std::string_view source);

// The text of the demo a link carries, as the demo file it was made from
// reads (byte for byte, for a kept replay, its checksum line included);
// nullopt with the one line "link r1.…: what is wrong" in `problem`.
std::optional<std::string> DemoTextOfLink(std::string_view source, std::string& problem);

// The demo a link carries, ready to be replayed; named by LinkName.
std::optional<ReplayDemo> LoadLinkedDemo(std::string_view source, std::string& problem);

// Whether a replay source is a link: written as one, and no file has its
// name.
bool IsLinkSource(const std::string& source);
// A demo file, or the link `source` is (IsLinkSource).
std::optional<ReplayDemo> LoadReplaySource(const std::string& source, std::string& problem);

}  // namespace pravonel
