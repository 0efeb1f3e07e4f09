#pragma once
// The desktop's secret store (the Secret Service, through QtKeychain) for the voting
// credentials, under the service name "Quorvel6". Without a reachable store every call says so
// quickly and the credentials stay scrambled in the settings file.
#include "platform/secretstore.h"

class KeychainStore : public SecretStore {
public:
    explicit KeychainStore(const QString& service = QStringLiteral("Quorvel6"), int timeoutMs = 5000)
        : service_(service), timeoutMs_(timeoutMs) {}

    Result Read(const QString& key, QString& value) override;
    bool Write(const QString& key, const QString& value) override;

private:
    QString service_;
    int timeoutMs_;
    bool unavailable_ = false; // once a store did not answer, it is not asked again
};
