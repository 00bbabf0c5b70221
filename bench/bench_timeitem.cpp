// Entry blocks: how long a week of day columns takes to build its blocks
// (the main view rebuilds them when it moves to another week and when a
// release re-sorts a day), beside a bare baseline: the same Repeater with a
// plain rectangle per row. A two-year schedule of 20,000 entries holds about
// 27 entries a day.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

#include "KxBenchSupport.h"
#include "KxQmlEngine.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

constexpr int Days = 7;
constexpr int EntriesPerDay = 27;
constexpr int Rounds = 20;

// A day of 24 timed entries of 40 minutes every hour from 0:00 and three
// triggers.
void fillDay(KxTimeModel &model, const QDate &date)
{
    for (int hour = 0; hour < EntriesPerDay - 3; ++hour) {
        KxTimeInfo entry(date, hour * 60.0, hour * 60.0 + 40.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
        entry.setName(QStringLiteral("entry %1").arg(hour));
        entry.setUrl(QStringLiteral("/data/folder%1").arg(hour));
        (void)model.addTimeInfo(entry, true);
    }
    for (int trigger = 0; trigger < 3; ++trigger) {
        const double at = 45.0 + trigger * 480.0;
        KxTimeInfo entry(date, at, at, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
        entry.setName(QStringLiteral("trigger %1").arg(trigger));
        (void)model.addTimeInfo(entry, false);
    }
}

const char *const ColumnsDocument = R"(
import QtQuick
import Main

Item {
    id: controlRoot
    property bool darkTheme: false
    property color textColor: "black"
    property var models: []
    property Component block
    width: 1400
    height: 900
    Item { id: timeLabels; property real timeStartY: 64 }
    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: 1520
        Row {
            Repeater {
                model: controlRoot.models
                delegate: Item {
                    id: column
                    required property var modelData
                    width: 200
                    height: 1520
                    Repeater { model: column.modelData; delegate: controlRoot.block }
                }
            }
        }
    }
}
)";

const char *const BlockDocument = "import Main\nKxTimeItem {}\n";

const char *const BareDocument = R"(
import QtQuick
Rectangle {
    required property int index
    required property real fromTimeMinutes
    required property real toTimeMinutes
    required property string timeRangeText
    y: 64 + fromTimeMinutes
    width: parent ? parent.width - 1 : 0
    height: Math.max(toTimeMinutes - fromTimeMinutes, 14)
    color: "lavender"
    Text { text: parent.timeRangeText; font.pixelSize: 12 }
}
)";

struct Result
{
    double medianMs = 0;
    double bestMs = 0;
};

// Builds the week's blocks `Rounds` times (the column models set, shown,
// then taken away) and reports the median and the best round.
Result measure(QQuickView &view, QObject *root, QQmlComponent &block, const QVariantList &models)
{
    root->setProperty("block", QVariant::fromValue(&block));
    std::vector<double> rounds;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        root->setProperty("models", models);
        view.grabWindow(); // the first frame of the new week
        rounds.push_back(double(timer.nsecsElapsed()) / 1e6);
        root->setProperty("models", QVariantList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(rounds.begin(), rounds.end());
    return {rounds.at(rounds.size() / 2), rounds.front()};
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    std::vector<std::unique_ptr<KxTimeModel>> days;
    QVariantList models;
    for (int day = 0; day < Days; ++day) {
        days.push_back(std::make_unique<KxTimeModel>());
        fillDay(*days.back(), QDate(2024, 5, 12).addDays(day));
        models.append(QVariant::fromValue<QObject *>(days.back().get()));
    }

    QQuickView view;
    KxQmlEngine::prepare(view.engine());
    QQmlComponent columns(view.engine());
    columns.setData(ColumnsDocument, QUrl());
    std::unique_ptr<QObject> root(columns.create());
    if (!root)
        return KxBench::fail(out, QStringLiteral("columns"), columns.errorString());
    view.setContent(QUrl(), &columns, root.get());
    view.resize(1400, 900);
    view.show();

    QQmlComponent block(view.engine());
    block.setData(BlockDocument, QUrl());
    QQmlComponent bare(view.engine());
    bare.setData(BareDocument, QUrl());
    if (!block.isReady() || !bare.isReady())
        return KxBench::fail(out, QStringLiteral("delegates"), block.errorString() + bare.errorString());

    // Once unmeasured, so both runs find the engine's caches warm.
    measure(view, root.get(), block, models);
    const Result bareResult = measure(view, root.get(), bare, models);
    const Result blockResult = measure(view, root.get(), block, models);

    out << "A week of " << Days << " columns, " << Days * EntriesPerDay << " entries, " << Rounds
        << " rounds (median / best, ms)" << Qt::endl;
    out << "  bare rectangles:  " << bareResult.medianMs << " / " << bareResult.bestMs << Qt::endl;
    out << "  entry blocks:     " << blockResult.medianMs << " / " << blockResult.bestMs << Qt::endl;
    out << "Peak resident memory: " << KxBench::peakResidentKiB() / 1024 << " MiB" << Qt::endl;
    root->setProperty("models", QVariantList());
    return 0;
}
