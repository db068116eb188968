#include "platform/terminal/key_decoder.h"

#include <utility>

namespace pc {

void TerminalKeyDecoder::Feed(std::string_view bytes, long long arrived_after_ms, long long read_ms,
                              std::vector<KeyEvent>& out) {
  if (bytes.empty()) return;
  // What is pending and was not followed within its delay is decided before the new bytes.
  if (Pending() && arrived_after_ms - pending_since_ms_ >= Delay()) Decode(true, out);
  pending_.append(bytes);
  Decode(false, out);
  if (Pending()) pending_since_ms_ = read_ms;
}

void TerminalKeyDecoder::Expire(long long now_ms, std::vector<KeyEvent>& out) {
  if (Pending() && now_ms - pending_since_ms_ >= Delay()) Decode(true, out);
}

std::optional<int> TerminalKeyDecoder::MsUntilExpiry(long long now_ms) const {
  if (!Pending()) return std::nullopt;
  const long long left = pending_since_ms_ + Delay() - now_ms;
  return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<TerminalReply> TerminalKeyDecoder::TakeReplies() { return std::exchange(replies_, {}); }

int TerminalKeyDecoder::Delay() const {
  const bool awaited = replies_awaited_until_ms_ && pending_since_ms_ < *replies_awaited_until_ms_;
  return awaited ? ReplyDelayMs : EscapeDelayMs;
}

// `final` means no more bytes will join the pending ones: what is unfinished is decided as it is.
void TerminalKeyDecoder::Decode(bool final, std::vector<KeyEvent>& out) {
  const std::string_view s = pending_;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t taken = DecodePiece(s.substr(i), final, out);
    if (taken == 0) break;
    i += taken;
  }
  if (final) parser_.EndOfInput();
  pending_.erase(0, i);
}

std::size_t TerminalKeyDecoder::DecodePiece(std::string_view s, bool final, std::vector<KeyEvent>& out) {
  InputPiece piece = parser_.Next(s, final);
  std::optional<FormMeaning> meaning;
  if (piece.kind == InputPiece::Kind::Form) meaning = MeaningOf(piece.form);
  if (!meaning && piece.kind == InputPiece::Kind::Form && piece.form.introducer == Introducer::Csi &&
      piece.form.final == '$') {
    piece = parser_.Next(s, final, InputParser::Dollar::Intermediate);
    if (piece.kind == InputPiece::Kind::Form) meaning = MeaningOf(piece.form);
  }
  switch (piece.kind) {
    case InputPiece::Kind::Incomplete: return 0;
    case InputPiece::Kind::Nothing: return piece.length;
    case InputPiece::Kind::Form: break;
  }
  if (!meaning) {
    // An ESC that begins no form is the Esc key, and what follows it is decoded afresh; anything
    // else that is no form is no key.
    if (piece.form.introducer != Introducer::Escape && !piece.form.after_esc) return piece.length;
    out.push_back(Plain(KeyEsc));
    return 1;
  }
  if (meaning->key) out.push_back(*meaning->key);
  if (meaning->reply) {
    if (meaning->reply->final == 'c' && meaning->reply->marker == '?') replies_awaited_until_ms_.reset();
    replies_.push_back(std::move(*meaning->reply));
  }
  return piece.length;
}

}  // namespace pc
