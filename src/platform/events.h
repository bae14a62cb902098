#pragma once
// Pumping the event loop from inside a handler.

// Processes the pending events once and returns. A call made while another DoEvents is
// pumping returns at once. Keys that arrive while a key is being handled are held back and
// handled after it, in order, so one key is never judged inside another. Forms unloaded
// meanwhile are not deleted before the handler returns, but code after a pump must check that
// its form is still loaded (IsLoaded) before it goes on.
void DoEvents();

// True while DoEvents is pumping.
bool InDoEvents();

// While a modal loop runs it is not a pump: keys go to the modal form as usual. Form::Show
// uses this around its nested loop.
class DoEventsSuspender {
public:
    DoEventsSuspender();
    ~DoEventsSuspender();
    DoEventsSuspender(const DoEventsSuspender&) = delete;
    DoEventsSuspender& operator=(const DoEventsSuspender&) = delete;

private:
    bool m_saved;
};
