// A desktop's session manager as the driven tests need it: it takes the programs of the session
// (SESSION_MANAGER names where it listens), gives each the first save a new client gets, and on a
// signal ends the session or only keeps a checkpoint of it, as a desktop's logout or its "save
// session" does. What it does is written to standard output, one line a step.
//
//   quillora_sessionmanager FILE   listens and writes the value for SESSION_MANAGER to FILE
//   SIGUSR1                        the end of the session: every program saves (both kinds,
//                                  with leave to ask the learner), and once all have, they die
//   SIGUSR2                        a checkpoint: every program saves, and the session goes on
//
// It ends once the session has ended and its last program has gone.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <vector>

namespace {

struct Client {
    SmsConn connection;
    bool saved;
};

std::vector<Client> g_clients;
std::vector<IceConn> g_connections;
volatile std::sig_atomic_t g_endAsked = 0;
volatile std::sig_atomic_t g_checkpointAsked = 0;
bool g_ending = false;
bool g_dieSent = false;

void Say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

Client* Find(SmsConn connection)
{
    const auto it = std::find_if(g_clients.begin(), g_clients.end(),
                                 [connection](const Client& c) { return c.connection == connection; });
    return it == g_clients.end() ? nullptr : &*it;
}

void Forget(SmsConn connection)
{
    std::erase_if(g_clients, [connection](const Client& c) { return c.connection == connection; });
}

void WatchConnection(IceConn connection, IcePointer, Bool opening, IcePointer*)
{
    if (opening)
        g_connections.push_back(connection);
    else
        std::erase(g_connections, connection);
}

Status RegisterClient(SmsConn connection, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    if (!id)
        return 0;
    SmsRegisterClientReply(connection, id);
    std::free(id);
    Say("registered");
    // What a session manager asks of every program new to the session.
    SmsSaveYourself(connection, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void InteractRequest(SmsConn connection, SmPointer, int) { SmsInteract(connection); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

void SaveYourselfDone(SmsConn connection, SmPointer, Bool)
{
    if (Client* c = Find(connection))
        c->saved = true;
    Say("saved");
    if (!g_ending)
        SmsSaveComplete(connection);
}

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    Forget(connection);
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    Say("gone");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) { SmFreeReasons(count, names); }
void GetProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

Status NewClient(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    g_clients.push_back({connection, false});
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = ~0UL;
    return 1;
}

// Only programs of this machine's user reach the socket; none has to prove more.
Bool AnyLocalHost(char*) { return True; }

void AskEnd(int) { g_endAsked = 1; }
void AskCheckpoint(int) { g_checkpointAsked = 1; }

void AskEverySave(bool shutdown)
{
    for (Client& c : g_clients) {
        c.saved = false;
        SmsSaveYourself(c.connection, SmSaveBoth, shutdown ? True : False, SmInteractStyleAny, False);
    }
}

// A connection that breaks (its program killed) is the end of that program in the session.
void DropBroken(IceConn ice)
{
    for (const Client& c : g_clients) {
        if (SmsGetIceConnection(c.connection) == ice) {
            const SmsConn connection = c.connection;
            Forget(connection);
            SmsCleanUp(connection);
            break;
        }
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    Say("gone");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ADDRESS_FILE\n", argv[0]);
        return 2;
    }
    char error[256];
    if (!SmsInitialize("quillora-tests", "1", NewClient, nullptr, AnyLocalHost, sizeof error, error)) {
        std::fprintf(stderr, "cannot start: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "cannot listen: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyLocalHost);
    IceAddConnectionWatch(WatchConnection, nullptr);
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    // Written whole, then renamed, so a reader never sees half an address.
    const std::string file = argv[1];
    const std::string work = file + ".tmp";
    if (FILE* f = std::fopen(work.c_str(), "w")) {
        std::fprintf(f, "%s\n", address);
        std::fclose(f);
        std::rename(work.c_str(), file.c_str());
    }
    std::free(address);
    std::signal(SIGUSR1, AskEnd);
    std::signal(SIGUSR2, AskCheckpoint);

    for (;;) {
        if (g_endAsked && !g_ending) {
            g_ending = true;
            Say("ending");
            AskEverySave(true);
        }
        if (g_checkpointAsked) {
            g_checkpointAsked = 0;
            Say("checkpoint");
            AskEverySave(false);
        }
        if (g_ending && !g_dieSent &&
            std::all_of(g_clients.begin(), g_clients.end(), [](const Client& c) { return c.saved; })) {
            g_dieSent = true;
            Say("die");
            for (const Client& c : g_clients)
                SmsDie(c.connection);
        }
        if (g_dieSent && g_clients.empty()) {
            Say("ended");
            return 0;
        }
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        const std::vector<IceConn> connections = g_connections;
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            IceAcceptStatus accepted;
            IceConn c = IceAcceptConnection(listeners[i], &accepted);
            if (!c)
                continue;
            IceConnectStatus status;
            while ((status = IceConnectionStatus(c)) == IceConnectPending)
                IceProcessMessages(c, nullptr, nullptr);
            if (status != IceConnectAccepted)
                IceCloseConnection(c);
        }
        for (size_t j = 0; j < connections.size(); ++j) {
            if (!(fds[listenCount + j].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(connections[j], nullptr, nullptr) == IceProcessMessagesIOError)
                DropBroken(connections[j]);
        }
    }
}
