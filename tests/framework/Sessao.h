#pragma once
// What most screen tests set up first: the data engine on the test
// database's connection, and the application's error handler writing the
// text of every error that reaches it into a list the test reads.

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/ExceptionHandler.h"

#include <QStringList>
#include <memory>

// The data engine working on the test database's connection.
inline std::unique_ptr<db::Database> motorSobre(TestDb &t)
{
    auto database = std::make_unique<db::Database>();
    database->setHandle(&t.db());
    return database;
}

// From now on every error that reaches the application's handler is added
// to `errors` with the text the user reads.
inline void coletaErros(QStringList &errors)
{
    ui::setExceptionHandler([&errors](const std::exception &e) {
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        errors << (dbe ? dbe->message() : QString::fromUtf8(e.what()));
    });
}
