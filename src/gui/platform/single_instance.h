#pragma once
// Only one Domora runs per user: a lock file in the runtime directory.

#include <QLockFile>
#include <QString>
#include <memory>

namespace domora::gui {

class SingleInstance {
public:
    // dir: where the lock lives (the user's runtime directory).
    explicit SingleInstance(const QString& dir);
    // False when another running Domora holds the lock.
    bool isFirst() const { return first_; }

    static QString defaultDirectory();

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};

// The message a second instance shows before it ends.
void showSecondInstanceMessage();

} // namespace domora::gui
