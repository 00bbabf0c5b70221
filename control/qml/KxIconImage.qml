import QtQuick
import Quilvane.Control

// A one-colour picture painted in a colour of the caller's choice. The
// picture comes through the library's image provider, which repaints every
// visible pixel in the colour carried by the URL, so an icon in the default
// colour follows the theme's text colour. The URL waits for completion:
// before ImManager.init() has run, the engine may have no provider to ask.
Image {
    id: iconImage

    // Declared rather than assigned to the item's own palette: an item
    // copies an assigned palette once and would stop following the system.
    property var palette: KxSystemColors.palette
    property string iconUrl: ""
    property color iconColor: iconImage.palette.text
    // The colour's text form ("#rrggbb", or "#aarrggbb" when translucent)
    // with its number sign encoded, which would otherwise start the URL's
    // fragment.
    property string colorName: encodeURIComponent(String(iconImage.iconColor))
    // Joined rather than filled into a pattern with arg(): a "%2" inside the
    // picture's URL must not be taken for a place holder.
    property string sourceString: "image://KxImageProvider/" + iconImage.iconUrl
                                  + "?type=monochrome&color=" + iconImage.colorName
    property bool inited: false

    width: 24
    height: 24
    sourceSize: Qt.size(iconImage.width, iconImage.height)
    source: iconImage.inited && iconImage.iconUrl !== "" ? iconImage.sourceString : ""

    Component.onCompleted: {
        // Without an engine the request fails in the image itself, which
        // then reports the error through its status.
        ImManager.init(iconImage)
        iconImage.inited = true
    }
}
