// What the main window's rider menu asks of the measurement window, which owns the riders and their navigator.
#pragma once

#include <QString>

class Form;
class Forms;

class RiderActions {
public:
    virtual ~RiderActions() = default;
    // "Find Rider…": the list of riders; the one chosen becomes current.
    virtual void findRider() = 0;
    // "Delete Rider…": the current rider's person (every measurement record of the contact, their fits, the
    // frame designs and, unless the fitter keeps it, the contact), after the fitter confirms.
    virtual void deleteRider() = 0;
    // Makes the rider with this ID current; false (and no move) when there is none.
    virtual bool goToRider(qint64 id) = 0;
    // The current rider's ID (0 when there is none) and name.
    virtual qint64 currentRiderId() const = 0;
    virtual QString currentRiderName() const = 0;
    // Riders were added to the database from elsewhere (an import): they are read again, staying on the current one.
    virtual void readRidersAgain() = 0;
};

// "Find Rider…", from whichever window: the measurement window, which owns the riders, shows and opens the finder.
void FindRider(Forms& forms);
// Gives a window of the fitter's road the Find key (Ctrl+F), which opens the finder as "Find Rider…" does.
Form* WithFindRiderShortcut(Form* window);
