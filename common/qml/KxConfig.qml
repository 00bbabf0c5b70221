import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control
import WoptCommon

// The settings window's content: the categories on the left, the page of
// the chosen category on the right under its title.
Rectangle {
    id: root

    property var palette: KxPalette {}
    property var categoryModel: [
        { title: qsTr("Basic"), module: basicPage },
        { title: qsTr("Edit Holiday"), module: root.holidayPage("KxEditHoliday") },
        { title: qsTr("Import Holiday"), module: root.holidayPage("KxImportHoliday") }
    ]
    property int currentCategoryIndex: 0
    property var currentCategoryModel: root.categoryModel[root.currentCategoryIndex]
    property string currentCategoryName: root.currentCategoryModel.title

    // The holiday pages belong to the module KxHoliday; a program built
    // without it shows an empty page under their titles.
    function holidayPage(name: string): Component {
        const component = Qt.createComponent("qrc:/qt/qml/KxHoliday/qml/%1.qml".arg(name))
        return component.status === Component.Ready ? component : missingPage
    }

    // Writes what the shown page still holds back on a timer.
    function flushPendingChanges() {
        const page = stack.currentItem
        if (page && typeof page.flushPendingChanges === "function")
            page.flushPendingChanges()
    }

    function fitCategoryPane() {
        categoryPane.implicitWidth = Math.max(categoryPane.implicitWidth, categoryMenu.calcMaxWidth())
    }

    width: 500
    height: 500
    color: root.palette.window

    onCurrentCategoryModelChanged: {
        // Nothing to do for the category shown (also when the texts of the
        // model are translated anew).
        if (root.currentCategoryIndex === stack.currentItemIndex)
            return
        const operation = root.currentCategoryIndex < stack.currentItemIndex ? StackView.PopTransition
                                                                             : StackView.PushTransition
        root.flushPendingChanges()
        stack.replace(stack.currentItem, root.currentCategoryModel.module, {}, operation)
        stack.currentItemIndex = root.currentCategoryIndex
    }

    Component {
        id: basicPage

        ConfigBasic {
            width: stack.width
            height: stack.height
        }
    }

    Component {
        id: missingPage

        Item {
            width: stack.width
            height: stack.height
        }
    }

    KxSplitView {
        id: splitView

        objectName: "splitView"
        anchors.fill: parent
        orientation: Qt.Horizontal

        Rectangle {
            id: categoryPane

            objectName: "categoryPane"
            SplitView.fillHeight: true
            implicitWidth: 100
            color: "transparent"
            clip: true

            Component.onCompleted: root.fitCategoryPane()

            Rectangle {
                id: categoryHeader

                width: parent.width
                height: 48
                color: "transparent"

                Row {
                    leftPadding: 9
                    topPadding: 9

                    Image {
                        width: 32
                        height: 32
                        sourceSize: Qt.size(32, 32)
                        source: "qrc:/WoptCommon/images/app_icon.svg"
                    }

                    KxLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 5
                        text: qsTr("Settings")
                    }
                }
            }

            ConfigCategory {
                id: categoryMenu

                objectName: "categoryMenu"
                anchors.top: categoryHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: root.categoryModel
                titleFont: titleLabel.font
                onSelectedIndexChanged: root.currentCategoryIndex = categoryMenu.selectedIndex
            }
        }

        Item {
            SplitView.fillWidth: true
            SplitView.fillHeight: true

            Rectangle {
                id: titleArea

                width: parent.width
                height: 48
                color: "transparent"

                KxLabel {
                    id: titleLabel

                    objectName: "titleLabel"
                    anchors.fill: parent
                    leftPadding: 5
                    verticalAlignment: Text.AlignVCenter
                    font.bold: true
                    text: root.currentCategoryName

                    Component.onCompleted: {
                        if (titleLabel.font.pointSize > 0)
                            titleLabel.font.pointSize = titleLabel.font.pointSize * 1.1
                        else
                            titleLabel.font.pixelSize = Math.round(titleLabel.font.pixelSize * 1.1)
                        root.fitCategoryPane()
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: root.palette.frame
                }
            }

            StackView {
                id: stack

                property int currentItemIndex: 0

                objectName: "stack"
                anchors.top: titleArea.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                initialItem: basicPage
            }
        }
    }
}
