#pragma once

#include <jack/jack.h>

#include <string>

namespace fretlark {

// The program's own JACK clients, known by the names their server gave them.
// A client asks for "Fretlark"; while another holds that name the server
// calls it "Fretlark-01" and so on, so the name asked for says nothing about
// which ports are ours. Every JACK client of the program opens and closes
// through these two, which keep the list.
jack_client_t* openOwnJackClient();
void closeOwnJackClient(jack_client_t* client);

// Whether the port called `name` ("client:port") is one of the program's
// own: a port of a JACK client it has open now, or a port that carries the
// program's client and port names (its ALSA ports, which the sequencer never
// renames; a choice stored by an older version; another copy of the program,
// whose notes would answer this one and this one's answer it). Its notes are
// never an instrument's.
bool isOwnPortName(const std::string& name);

}  // namespace fretlark
