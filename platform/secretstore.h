#pragma once
// The desktop's secret store for small secrets (the voting credentials): the Secret Service in
// the desktop program, a stand-in in tests, none in the command-line front end.
#include <QString>

class SecretStore {
public:
    enum class Result { Found, Missing, Unavailable };
    virtual ~SecretStore() = default;
    virtual Result Read(const QString& key, QString& value) = 0;
    // An empty value removes the entry. False when the store did not take it.
    virtual bool Write(const QString& key, const QString& value) = 0;
};
