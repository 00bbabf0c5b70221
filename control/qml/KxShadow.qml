import QtQuick

// Soft shadow of a rounded box, placed under a raised surface with negative
// margins. The box is the item inset by shadowWidth; the coverage fades from
// full to nothing across a band of twice shadowWidth centred on the box's
// edge, so it is 0 at the item's edge and 0.5 on the box's straight sides.
// Costs one fragment pass and no texture.
ShaderEffect {
    property color shadowColor: Qt.rgba(0, 0, 0, 1)
    property real cornerRadius: 10
    property real shadowWidth: 10

    implicitWidth: 300
    implicitHeight: 200
    fragmentShader: "qrc:/Quilvane/Control/shader/roundedboxshadow.frag.qsb"
}
