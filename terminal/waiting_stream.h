// A stdio stream for the line editor's output that loses no bytes on a
// terminal that a parent left non-blocking: where stdio would drop what
// the terminal does not take at once (EAGAIN, as while output is held with
// Ctrl-S), its writes wait until the terminal takes it, as crpn's own
// output does.
#ifndef CRPN_TERMINAL_WAITING_STREAM_H_
#define CRPN_TERMINAL_WAITING_STREAM_H_

#include <cstdio>

namespace crpn {

// A write-only stream on `fd`, to be closed with fclose (which leaves `fd`
// open); nullptr where the C library cannot make such a stream (it has
// neither fopencookie nor funopen) or on an error.
std::FILE* openWaitingStream(int fd);

}  // namespace crpn

#endif  // CRPN_TERMINAL_WAITING_STREAM_H_
